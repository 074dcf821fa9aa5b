/*
 * Turns touches, gamepad presses and typed text into widget events and value changes, then builds
 * the frame's draw list. readInput lays out first, so touches are tested against current
 * rectangles, and then handles touches, gamepad and text editing in that order; renderUi lays out
 * again because those events may have changed the UI. presses_ ties a finger to the one control it
 * holds from touch down to release. It, focus_, editing_ and layout_ hold plain pointers into the
 * scene, so objectDestroyed has to clear them before an object goes.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/access.h"
#include "engine/ui/widget_drawing.h"

namespace bay {

// The services are copied, changed in one field and set back whole, so the other services stay as
// they were.
UiSystem::UiSystem(Scene& scene, Input& input) : scene_(scene), input_(input) {
  Services s = scene_.services();
  s.immediateDraw = &immediate_;
  SceneAccess(scene_).setServices(s);
}

// Withdraws the immediate list only while it is still this system's own; one registered since by
// another system stays.
UiSystem::~UiSystem() {
  Services s = scene_.services();
  if (s.immediateDraw == &immediate_) {
    s.immediateDraw = nullptr;
    SceneAccess(scene_).setServices(s);
  }
}

const UiLayout& UiSystem::layoutNow() {
  layoutUi(scene_, input_.screenSize(), layout_, input_.safeArea());
  return layout_;
}

void UiSystem::readInput() {
  layoutNow();
  // A finger that vanished without Ended or Canceled lets go of what it held.
  for (auto it = presses_.begin(); it != presses_.end();) {
    // The iterator steps on before the erase, which invalidates it only for the erased entry. The
    // entry is gone before release runs its events, hence the copy of the press.
    int finger = it->first;
    Press press = it->second;
    ++it;
    if (!input_.touch(finger)) {
      presses_.erase(finger);
      release(finger, press, false);
    }
  }
  // Copies: an event may load a scene or change what the UI shows.
  const std::vector<Touch> touches = input_.touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: touchBegan(t); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: touchMoved(t); break;
      case TouchPhase::Ended: touchEnded(t, false); break;
      case TouchPhase::Canceled: touchEnded(t, true); break;
    }
  }
  navigate();
  if (editing_) edit();
}

void UiSystem::touchBegan(const Touch& t) {
  // Hides the highlight but keeps focus_, so the next gamepad press can show it in the same place.
  gamepadShown_ = false;
  if (presses_.count(t.fingerId)) return;
  int node = layout_.hit(t.position);
  Selectable* s = node >= 0 ? layout_.selectableOf(node) : nullptr;
  // Any touch off the edited field ends the edit, even on empty space (s is null) or on a disabled
  // control, which is why this comes before the checks below.
  if (editing_ && s != editing_) endEdit();
  // A control already held refuses a second finger, so a single finger id is enough to say who
  // presses it.
  if (!s || !s->interactable || !s->isActiveAndEnabled() || s->isPressed()) return;
  presses_[t.fingerId] = Press{s, s->kind() == Widget::Kind::Slider};
  UiAccess::setPressedBy(*s, t.fingerId);
  if (s->kind() == Widget::Kind::Button) static_cast<Button*>(s)->onPointerDown.invoke(*s);
  if (s->kind() == Widget::Kind::Slider) dragSlider(*static_cast<Slider*>(s), t.position);
}

// Only sliders follow a moving finger. There is no hit test, so a drag goes on when the finger
// leaves the slider's rectangle.
void UiSystem::touchMoved(const Touch& t) {
  auto it = presses_.find(t.fingerId);
  if (it == presses_.end() || !it->second.draggingSlider) return;
  Slider& s = *static_cast<Slider*>(it->second.target);
  if (s.isActiveAndEnabled() && s.interactable) dragSlider(s, t.position);
}

void UiSystem::touchEnded(const Touch& t, bool canceled) {
  auto it = presses_.find(t.fingerId);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  bool over = false;
  if (!canceled) {
    int node = layout_.hit(t.position);
    // Lifting over a child, such as a button's label, still counts, because selectableOf climbs to
    // the control that was pressed.
    over = node >= 0 && layout_.selectableOf(node) == press.target;
  }
  // The slider takes the position where the finger lifted; a canceled touch leaves the last
  // dragged value.
  if (press.draggingSlider && !canceled) dragSlider(*static_cast<Slider*>(press.target), t.position);
  release(t.fingerId, press, over);
}

void UiSystem::release(int finger, Press press, bool click) {
  Selectable& s = *press.target;
  if (UiAccess::pressedBy(s) == finger) UiAccess::setPressedBy(s, -1);
  bool live = s.isActiveAndEnabled();
  // Pointer up is owed to a held control whatever happened since: a pedal must let go.
  if (s.kind() == Widget::Kind::Button) static_cast<Button&>(s).onPointerUp.invoke(s);
  // interactable is read after onPointerUp, so a handler that turns it off also stops the click.
  if (!click || !live || !s.interactable) return;
  activate(s);
}

// What a click (or the gamepad's A) does.
void UiSystem::activate(Selectable& s) {
  switch (s.kind()) {
    case Widget::Kind::Button: static_cast<Button&>(s).onClick.invoke(s); break;
    case Widget::Kind::Toggle: {
      auto& toggle = static_cast<Toggle&>(s);
      toggle.setIsOn(!toggle.isOn());
      break;
    }
    case Widget::Kind::InputField: beginEdit(static_cast<InputField&>(s)); break;
    default: break;
  }
}

// Maps the finger's x across the slider's width to its range. With r.x = 100, r.w = 400 and a
// range of 0 to 200, a finger at 300 gives t = 0.5 and the value 100. Beyond either end t is
// clamped, and a zero width gives the minimum.
void UiSystem::dragSlider(Slider& s, Vec2 p) {
  Rect r = screenRectOf(s);
  float t = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
  s.setValue(s.minValue + t * (s.maxValue - s.minValue));
}

Rect UiSystem::screenRectOf(const Selectable& s) const {
  int i = layout_.find(&s.object());
  return i >= 0 ? layout_.nodes[i].screen : Rect{};
}

void UiSystem::navigate() {
  // Sliders set from data or by a scenario report here, as a drag would.
  for (Widget* w : layout_.widgets)
    if (w && w->kind() == Widget::Kind::Slider) UiAccess::reportIfChanged(*static_cast<Slider*>(w));

  const GamepadButton dirs[] = {GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft,
                                GamepadButton::DPadRight};
  // Same order as `dirs`, with y up as in the layout. The slider code below relies on 2 being left
  // and 3 right.
  const Vec2 vectors[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  bool a = input_.gamepadButtonDown(GamepadButton::A);
  int dir = -1;
  for (int i = 0; i < 4; ++i)
    if (input_.gamepadButtonDown(dirs[i])) dir = i;
  if (dir < 0 && !a) return;

  std::vector<std::pair<Selectable*, Vec2>> candidates;
  for (const UiNode& n : layout_.nodes)
    if (n.selectable && n.selectable->interactable && n.selectable->isActiveAndEnabled())
      candidates.emplace_back(n.selectable, n.screen.center());
  // focus_ counts only if it is among the candidates, so a highlighted control that was hidden or
  // disabled is treated as no highlight at all.
  auto live = std::find_if(candidates.begin(), candidates.end(), [&](auto& c) { return c.first == focus_; });
  bool wasShown = gamepadShown_;
  gamepadShown_ = true;
  if (live == candidates.end()) {
    // Nothing highlighted yet: the first press shows the highlight on the widget nearest the
    // top left of the screen.
    focus_ = nullptr;
    float best = 0;
    for (auto& [s, c] : candidates) {
      float score = glm::distance(c, Vec2(0.0f, input_.screenSize().y));
      if (!focus_ || score < best) focus_ = s, best = score;
    }
    return;
  }
  if (!wasShown) return;  // back from touches: show where the highlight was first
  if (a) {
    activate(*focus_);
    return;
  }
  // Left and right are taken by the slider, so the highlight leaves it only by up or down. A range
  // of 0 to 50 moves by 5 a press, whole numbers by 1.
  if (focus_->kind() == Widget::Kind::Slider && (dir == 2 || dir == 3)) {
    auto& s = static_cast<Slider&>(*focus_);
    float step = s.wholeNumbers ? 1.0f : (s.maxValue - s.minValue) / 10.0f;
    s.setValue(s.value() + (dir == 3 ? step : -step));
    return;
  }
  // The nearest widget in the pressed direction; sideways distance counts double.
  Vec2 from = live->second, d = vectors[dir];
  Selectable* next = nullptr;
  float best = 0;
  for (auto& [s, c] : candidates) {
    Vec2 delta = c - from;
    float along = glm::dot(delta, d), across = std::fabs(d.x * delta.y - d.y * delta.x);
    // Skips what lies behind or level, and what is more than twice as far sideways as ahead.
    // Pressing right, a widget at (100, 30) from here scores 100 + 2 * 30 = 160 and loses to one
    // at (150, 0), which scores 150. With no match the highlight stays put.
    if (s == focus_ || along <= 0.5f || across > along * 2.0f) continue;
    float score = along + 2.0f * across;
    if (!next || score < best) next = s, best = score;
  }
  if (next) focus_ = next;
}

void UiSystem::beginEdit(InputField& field) {
  if (editing_ == &field) return;
  if (editing_) endEdit();
  editing_ = &field;
  UiAccess::setFocused(field, true);
}

void UiSystem::endEdit() {
  InputField* field = editing_;
  // Cleared before the event, so an onEndEdit handler finds no edit in progress.
  editing_ = nullptr;
  input_.requestTextInput(false);
  if (!field) return;
  UiAccess::setFocused(*field, false);
  field->onEndEdit.invoke(*field, field->text());
}

void UiSystem::edit() {
  InputField& field = *editing_;
  if (!field.isActiveAndEnabled() || !field.interactable) {
    endEdit();
    return;
  }
  Rect r = screenRectOf(field);
  Vec2 screen = input_.screenSize();
  // The rectangle is flipped to a top left origin for the text input request.
  input_.requestTextInput(true, Rect{r.x, screen.y - r.y - r.h, r.w, r.h});
  std::string text = field.text();
  // Each pass removes one whole code point: continuation bytes (10xxxxxx) are stepped over back to
  // the lead byte, so a two-byte "é" goes in one erase. Erasing comes before this frame's typed
  // text is added.
  for (int i = 0; i < input_.erasedChars() && !text.empty(); ++i) {
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
  }
  std::string typed;
  for (char c : input_.typedText())
    if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) typed += c;  // no control characters
  if (field.characterLimit > 0) {
    // The min keeps the unsigned subtraction from wrapping when the text is already over the
    // limit. With a limit of 10, 7 characters leave room for 3 and 12 leave 0. A limit of 0 or
    // less means none.
    std::size_t room =
        std::size_t(field.characterLimit) - std::min(utf8Length(text), std::size_t(field.characterLimit));
    typed = utf8Prefix(typed, room);
  }
  field.setText(text + typed);
  // Return is looked at after setText, so onEndEdit receives the characters typed in this same
  // frame.
  if (editing_ && input_.keyDown(Key::Return)) endEdit();
}

void UiSystem::preRender() {
  // Each drawing of the frame (a screenshot draws it again) starts the immediate pass afresh.
  immediate_.begin(input_.screenSize());
}

void UiSystem::renderUi() {
  layoutNow();
  if (painter_ && !painter_->drawing()) {
    drawList_.clear();
    return;
  }
  // Without a painter the plain metrics measure the text, so the list can still be built.
  metrics_ = painter_ ? static_cast<const FontMetrics*>(painter_) : &plainMetrics_;
  buildDrawList();
  if (painter_) painter_->paint(drawList_, input_.screenSize());
}

void UiSystem::buildDrawList() {
  drawList_.clear();
  Selectable* highlight = gamepadShown_ ? focus_ : nullptr;
  // Composition text is passed on only during an edit, and the immediate commands follow the
  // widgets so that they draw over them.
  drawWidgets(layout_, *metrics_, input_.screenSize(), highlight, editing_ ? input_.composition() : "", drawList_);
  const UiDrawList& immediate = immediate_.commands();
  drawList_.insert(drawList_.end(), immediate.begin(), immediate.end());
}

void UiSystem::objectDestroyed(Object& object) {
  if (focus_ && &focus_->object() == &object) focus_ = nullptr;
  if (editing_ && &editing_->object() == &object) {
    editing_ = nullptr;
    input_.requestTextInput(false);
  }
  // No pointer up is sent here. If the finger is still down, its later moves and its end find no
  // entry and do nothing.
  std::erase_if(presses_, [&](auto& p) { return &p.second.target->object() == &object; });
  // Forget the object in the events of the widgets still on screen, and its own widgets.
  for (Widget*& w : layout_.widgets) {
    if (!w) continue;
    if (&w->object() == &object) {
      // The slot is emptied, not removed, because nodes refer to widgets by index; drawing skips
      // null slots.
      w = nullptr;
      continue;
    }
    for (UiEvent* e : w->events())
      for (auto& t : e->targets)
        if (t.object == &object) t.object = nullptr;
  }
  for (UiNode& n : layout_.nodes)
    if (n.object == &object) {
      // The node stays in the list for the same reason: `parent` indices must keep their meaning
      // until the next layout.
      n.object = nullptr;
      n.selectable = nullptr;
      n.catchesTouches = false;
    }
}

void UiSystem::sceneUnloading() {
  // Held widgets of the old scene let go without events: their operations are going too.
  for (auto& [finger, press] : presses_) UiAccess::setPressedBy(*press.target, -1);
  presses_.clear();
  if (editing_) {
    UiAccess::setFocused(*editing_, false);
    editing_ = nullptr;
    input_.requestTextInput(false);
  }
  focus_ = nullptr;
}

}  // namespace bay
