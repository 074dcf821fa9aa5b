// UI widgets, declared in scene data on objects under a Canvas.
//
// Layout. A Canvas lays its objects out on a reference canvas (1920x1080 landscape by default)
// scaled to the screen: in "expand" mode by the smaller of width / reference width and
// height / reference height, so the whole reference canvas always fits and the longer side
// gains room. Each object with a UiRect takes a rectangle of its parent's: the anchors are
// fractions of the parent (0,0 bottom left .. 1,1 top right), `size` is added to the anchored
// span, the object's local position (x, y) moves its pivot away from the anchors, and its local
// scale scales it about the pivot. Units are reference-canvas pixels, y up. An object without a
// UiRect spans its parent. Children draw over their parent, later siblings over earlier ones.
//
// Events. A widget event names operations as "Object/Component.Operation" (one text, or a list
// of them), e.g. "Control/button_ic.Gaz". Operations that take an argument get the new value
// (a slider's number, a toggle's true/false, a text field's text), or the argument written after
// the name, "Menu/Menu.chooseColor 3", which a button's events need as they have no value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/registry.h"

namespace bay {

// A number kept within 0..1: assigning outside the range stores the nearer end.
class UnitFloat {
public:
  UnitFloat(float v = 0.0f) { *this = v; }
  UnitFloat& operator=(float v) {
    v_ = !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v;
    return *this;
  }
  UnitFloat& operator+=(float d) { return *this = v_ + d; }
  UnitFloat& operator-=(float d) { return *this = v_ - d; }
  operator float() const { return v_; }

private:
  float v_ = 0.0f;
};

// Operations bound to a widget's event; called in order.
struct UiEvent {
  struct Target {
    Object* object = nullptr;  // null once the object is destroyed: the call is skipped
    std::string component;
    std::string operation;
    // Written after the operation's name in the data: passed instead of the widget's value.
    std::optional<std::string> argument = std::nullopt;
  };
  std::vector<Target> targets;

  bool empty() const { return targets.empty(); }
  // Calls every target with its own argument, or else `arg`, when its operation takes one. A
  // failing call is logged.
  void invoke(const Component& from, std::optional<std::string> arg = std::nullopt) const;
};

// An event that has no value of its own to pass (a button's): an operation that takes an
// argument must be given one in the data, which the load checks.
struct ButtonEvent : UiEvent {};

enum class CanvasScaleMode { Expand, Shrink, Match };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class FillMethod { None, Horizontal };
enum class FillOrigin { Left, Right };

// The root of a UI: its objects are laid out on the reference canvas scaled to the screen.
class Canvas : public Component {
public:
  Vec2 referenceSize{1920.0f, 1080.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;  // "shrink": the larger ratio; "match": blend
  float match = 0.5f;                                   // "match" mode: 0 follows the width, 1 the height
  int sortOrder = 0;                                    // canvases with a higher order draw over and take touches first

  static void describe(Describe<Canvas>& d);

  float scale() const { return scale_; }  // screen pixels per canvas unit, from the last UI pass
  Vec2 size() const { return size_; }     // in canvas units

private:
  friend struct UiAccess;  // the UI pass writes what it computed
  float scale_ = 1.0f;
  Vec2 size_{1920.0f, 1080.0f};
};

class UiRect : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};  // added to the anchored span: with equal anchors it is the size

  static void describe(Describe<UiRect>& d);

  // From the last UI pass: in canvas units (origin bottom left of the canvas), and in screen
  // pixels with the origin at the bottom left (the space of touches).
  Rect rect() const { return rect_; }
  Rect screenRect() const { return screenRect_; }

private:
  friend struct UiAccess;
  Rect rect_;
  Rect screenRect_;
};

// Anything the UI pass draws or sends pointer events to.
class Widget : public Component {
public:
  enum class Kind { Image, Text, RawImage, Button, Slider, Toggle, InputField };
  explicit Widget(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }
  // Takes touches (a selectable, or a picture that blocks what is behind it).
  virtual bool catchesTouches() const = 0;
  // Events this widget calls, for the UI pass to forget destroyed targets.
  virtual std::vector<UiEvent*> events() { return {}; }

private:
  Kind kind_;
};

class Image : public Widget {
public:
  std::string sprite;  // a named picture ("" for plain colour), see docs/ui.md
  Color color{1.0f};
  UnitFloat fillAmount = 1.0f;  // the part shown, with fillMethod "horizontal"
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float cornerRadius = 0.0f;  // canvas units
  bool raycastTarget = true;  // blocks touches behind it

  Image() : Widget(Kind::Image) {}
  static void describe(Describe<Image>& d);
  bool catchesTouches() const override { return raycastTarget; }
};

// Text in the CJK font (English and Chinese share one look). Lines break at "\n" and, with
// wrap on, before a word that would pass the right edge; Chinese breaks between characters.
class Text : public Widget {
public:
  std::string text;
  float fontSize = 36.0f;  // canvas units
  Color color{1.0f};
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  float lineSpacing = 1.0f;  // times the font's line height
  // A rim round every glyph, so text over the 3D world reads on any background (sky, pale
  // walls): outlineWidth canvas units wide in outlineColor. 0 draws none.
  Color outlineColor{0.055f, 0.082f, 0.125f, 0.85f};
  float outlineWidth = 0.0f;
  bool raycastTarget = false;

  Text() : Widget(Kind::Text) {}
  static void describe(Describe<Text>& d);
  void setText(std::string t) { text = std::move(t); }  // "SetText", for events
  bool catchesTouches() const override { return raycastTarget; }
};

// A picture made at run time (a downloaded image).
class RawImage : public Widget {
public:
  Color color{1.0f};
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the picture shown, 0..1
  bool raycastTarget = true;

  RawImage() : Widget(Kind::RawImage) {}
  static void describe(Describe<RawImage>& d);
  bool catchesTouches() const override { return raycastTarget; }
  void setPicture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    ++version_;
  }
  const std::shared_ptr<const Picture>& picture() const { return picture_; }
  std::uint64_t pictureVersion() const { return version_; }  // bumps with every setPicture

private:
  std::shared_ptr<const Picture> picture_;
  std::uint64_t version_ = 0;
};

// A widget the player works: it tints its object's pictures and text while pressed or off.
class Selectable : public Widget {
public:
  bool interactable = true;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{1.0f, 1.0f, 1.0f, 0.45f};
  float pressedScale = 0.95f;

  using Widget::Widget;
  bool catchesTouches() const override { return true; }
  // A finger is down on it (and it is interactable).
  bool isPressed() const { return pressedBy_ >= 0; }
  // Held by something other than a finger (a key holding a pedal): it looks pressed as well,
  // until told otherwise. It calls nothing.
  void showHeld(bool held) { held_ = held; }
  bool looksPressed() const { return isPressed() || held_; }
  void onDisabled() override { pressedBy_ = -1; }

protected:
  template <class T>
  static void describeSelectable(Describe<T>& d) {
    d.template field<bool>("interactable", &T::interactable)
        .template field<Color>("pressedTint", &T::pressedTint)
        .template field<Color>("disabledTint", &T::disabledTint)
        .template field<float>("pressedScale", &T::pressedScale);
  }

private:
  friend struct UiAccess;  // the UI pass presses and releases it
  int pressedBy_ = -1;
  bool held_ = false;
};

// Click when a finger goes down and comes up on it; pointer down and up on their own for
// controls that are held (pedals, arrows). A button that is not interactable calls nothing.
class Button : public Selectable {
public:
  ButtonEvent onClick;
  ButtonEvent onPointerDown;
  ButtonEvent onPointerUp;  // also when the finger slides off, lifts elsewhere or is cancelled

  Button() : Selectable(Kind::Button) {}
  static void describe(Describe<Button>& d);
  std::vector<UiEvent*> events() override { return {&onClick, &onPointerDown, &onPointerUp}; }
};

// A value between minValue and maxValue, dragged along its width.
class Slider : public Selectable {
public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent onValueChanged;
  Color trackColor{1.0f, 1.0f, 1.0f, 0.25f};
  Color fillColor{0.18f, 0.608f, 1.0f, 1.0f};
  Color handleColor{1.0f};

  Slider() : Selectable(Kind::Slider) {}
  static void describe(Describe<Slider>& d);
  std::vector<UiEvent*> events() override { return {&onValueChanged}; }
  void onCreated() override { reported_ = value(); }

  float value() const;
  // Clamps (and rounds with wholeNumbers) and, if that changes the value, calls onValueChanged
  // at once. A value set by a scenario's `set` is reported in the next UI pass.
  void setValue(float v);
  float normalizedValue() const;  // 0..1 along the track

private:
  friend struct UiAccess;
  void reportIfChanged();

  float value_ = 0.0f;
  float reported_ = 0.0f;
};

class Toggle : public Selectable {
public:
  Object* graphic = nullptr;  // shown while on (the tick)
  UiEvent onValueChanged;

  Toggle() : Selectable(Kind::Toggle) {}
  static void describe(Describe<Toggle>& d);
  std::vector<UiEvent*> events() override { return {&onValueChanged}; }
  void onStart() override { showGraphic(); }

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // calls onValueChanged if it changes

private:
  void showGraphic();
  bool isOn_ = false;
};

// One line of text the player types (a licence plate). A tap starts editing: the keyboard and
// input method come up (the on-screen keyboard on a phone), so Chinese can be typed; Return,
// or a touch elsewhere, ends it.
class InputField : public Selectable {
public:
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  std::string placeholder;
  float fontSize = 36.0f;
  Color textColor{1.0f};
  Color placeholderColor{1.0f, 1.0f, 1.0f, 0.5f};
  HorizontalAlign align = HorizontalAlign::Center;
  UiEvent onValueChanged;  // every edit, with the new text
  UiEvent onEndEdit;       // when editing ends, with the text

  InputField() : Selectable(Kind::InputField) {}
  static void describe(Describe<InputField>& d);
  std::vector<UiEvent*> events() override { return {&onValueChanged, &onEndEdit}; }

  const std::string& text() const { return text_; }
  // Cuts to characterLimit; calls onValueChanged if the text changes.
  void setText(std::string text);
  bool isFocused() const { return focused_; }

private:
  friend struct UiAccess;
  std::string text_;
  bool focused_ = false;
};

// Number of characters (code points) of UTF-8 text, and the text cut to `count` characters.
std::size_t utf8Length(std::string_view text);
std::string utf8Prefix(std::string_view text, std::size_t count);

// --- How scene data spells these types ---------------------------------------------------

namespace detail {
// Reads one of `names` (case-insensitive) as index; throws FieldError naming them.
int enumIndex(std::string_view text, const std::vector<std::string_view>& names, const std::string& found);
std::string enumExpected(const std::vector<std::string_view>& names);
}  // namespace detail

template <class E, const char* const* Names, int N>
struct EnumFieldCodec {
  static std::vector<std::string_view> names() { return std::vector<std::string_view>(Names, Names + N); }
  static std::string expected() { return detail::enumExpected(names()); }
  static E fromData(const DataValue& v, RefResolver&) {
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return E(detail::enumIndex(v.asString(), names(), v.describe()));
  }
  static E fromText(std::string_view t, RefResolver&) { return E(detail::enumIndex(t, names(), detail::quoted(t))); }
  static std::string toText(E e) { return Names[int(e)]; }
};

inline constexpr const char* kScaleModeNames[] = {"expand", "shrink", "match"};
inline constexpr const char* kHorizontalAlignNames[] = {"left", "center", "right"};
inline constexpr const char* kVerticalAlignNames[] = {"top", "middle", "bottom"};
inline constexpr const char* kFillMethodNames[] = {"none", "horizontal"};
inline constexpr const char* kFillOriginNames[] = {"left", "right"};

template <>
struct FieldCodec<CanvasScaleMode> : EnumFieldCodec<CanvasScaleMode, kScaleModeNames, 3> {};
template <>
struct FieldCodec<HorizontalAlign> : EnumFieldCodec<HorizontalAlign, kHorizontalAlignNames, 3> {};
template <>
struct FieldCodec<VerticalAlign> : EnumFieldCodec<VerticalAlign, kVerticalAlignNames, 3> {};
template <>
struct FieldCodec<FillMethod> : EnumFieldCodec<FillMethod, kFillMethodNames, 2> {};
template <>
struct FieldCodec<FillOrigin> : EnumFieldCodec<FillOrigin, kFillOriginNames, 2> {};

template <>
struct FieldCodec<UnitFloat> {
  static std::string expected() { return "a number from 0 to 1"; }
  static UnitFloat fromData(const DataValue& v, RefResolver& r) { return FieldCodec<float>::fromData(v, r); }
  static UnitFloat fromText(std::string_view t, RefResolver& r) { return FieldCodec<float>::fromText(t, r); }
  static std::string toText(UnitFloat v) { return detail::formatNumber(v); }
};

// An event is "Object/Component.Operation" or a list of those, each optionally followed by a blank
// and the operation's argument; the object path is looked up like any reference, the component
// and operation must exist, and the argument must fit the operation. In the text form the targets
// are separated by commas; an argument runs on to the next comma that starts a target, so "1,2,3"
// stays one argument.
template <>
struct FieldCodec<UiEvent> {
  static std::string expected() { return "\"Object/Component.Operation\" or a list of them"; }
  static UiEvent fromData(const DataValue& v, RefResolver& r);
  static UiEvent fromText(std::string_view t, RefResolver& r);
  static std::string toText(const UiEvent& e);
};

template <>
struct FieldCodec<ButtonEvent> {
  static std::string expected() { return FieldCodec<UiEvent>::expected(); }
  static ButtonEvent fromData(const DataValue& v, RefResolver& r);
  static ButtonEvent fromText(std::string_view t, RefResolver& r);
  static std::string toText(const ButtonEvent& e) { return FieldCodec<UiEvent>::toText(e); }
};

}  // namespace bay
