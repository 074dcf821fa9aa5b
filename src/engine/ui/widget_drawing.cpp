/*
 * Turns a laid-out UI into a flat list of draw commands. drawWidgets walks the nodes in order and
 * hands each node's transform and tint down to its children through arrays indexed by node, which
 * needs a parent to come before its children. Rectangles are flipped from the layout's bottom left
 * origin to y down before the per-widget functions see them. Those functions work in unturned,
 * unshrunk pixels; the transform stored with each command carries rotation and pressed scale.
 */
#include "engine/ui/widget_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/transform.h"

namespace bay {

namespace {

// The disabled tint wins over the pressed one. White leaves colours unchanged, as tints are
// multiplied in.
Color tintOf(const Selectable& s) {
  if (!s.interactable) return s.disabledTint;
  return s.looksPressed() ? s.pressedTint : Color(1.0f);
}

// Maps a point p to s * p + c * (1 - s), so c itself stays put: with c.x = 100 and s = 0.9, x =
// 100 stays 100 and x = 200 becomes 190.
DrawTransform scaleAbout(Vec2 c, float s) {
  DrawTransform m(1.0f);
  m[0][0] = s, m[1][1] = s;
  m[2] = Vec3(c * (1.0f - s), 1.0f);
  return m;
}

// An object's own rotation, as it looks face on in the canvas plane (a gauge's needle), about
// its pivot; `r` is its rectangle on the screen, y down. Identity for an unturned object.
DrawTransform turnAbout(const Object& o, Rect r) {
  const Quat q = o.transform().localRotation();
  // A quaternion and its negative are the same rotation, so w near 1 or near -1 both mean
  // unturned.
  if (std::fabs(std::fabs(q.w) - 1.0f) < 1e-6f) return DrawTransform(1.0f);
  const glm::mat3 m = glm::mat3_cast(q);
  const UiRect* ui = o.getComponent<UiRect>();
  const Vec2 pivot = ui ? ui->pivot : Vec2(0.5f);
  // The pivot is measured from the bottom, the rectangle from the top: pivot.y = 0.25 in a
  // rectangle at y = 100 of height 200 lands at 100 + 0.75 * 200 = 250.
  const Vec2 at(r.x + pivot.x * r.w, r.y + (1.0f - pivot.y) * r.h);
  // The rotation's x and y axes seen along z, with y flipped to the screen's y down.
  DrawTransform turn(m[0].x, -m[0].y, 0.0f, -m[1].x, m[1].y, 0.0f, 0.0f, 0.0f, 1.0f);
  // The rightmost matrix acts first: the pivot is moved to the origin, the turn applied, and the
  // pivot moved back.
  DrawTransform to(1.0f), back(1.0f);
  to[2] = Vec3(at, 1.0f);
  back[2] = Vec3(-at, 1.0f);
  return to * turn * back;
}

// Appends commands for one node, multiplying each colour by the node's tint and attaching its
// transform. It refers to the font and the output list, so both must outlive it.
struct Painter {
  const FontMetrics& font;
  UiDrawList& out;
  DrawTransform xf;
  Color tint;

  void fill(Rect r, Color c, float radius = 0.0f) {
    UiDrawCommand cmd;
    cmd.rect = r;
    cmd.color = c * tint;
    // Capped at half the shorter side: a radius of 50 on a 100 by 40 rectangle becomes 20, which
    // gives fully round ends.
    cmd.cornerRadius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    cmd.transform = xf;
    out.push_back(std::move(cmd));
  }
  void sprite(Rect r, const std::string& name, Color c, Rect uv, float radius = 0.0f) {
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::Sprite;
    cmd.rect = r;
    cmd.sprite = name;
    cmd.color = c * tint;
    cmd.uv = uv;
    cmd.cornerRadius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    cmd.transform = xf;
    out.push_back(std::move(cmd));
  }
  // One line at x, baseline y; returns its width.
  float line(std::string text, float x, float baseline, float px, Color c) {
    float width = 0;
    // nextCodepoint moves i on, so the loop has no step of its own. The width is measured before
    // the text is moved into the command.
    for (std::size_t i = 0; i < text.size();) width += font.advance(nextCodepoint(text, i), px);
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::Text;
    cmd.rect = Rect{x, baseline - font.ascent(px), width, font.lineHeight(px)};
    cmd.text = std::move(text);
    cmd.px = px;
    cmd.baseline = baseline;
    cmd.color = c * tint;
    cmd.transform = xf;
    out.push_back(std::move(cmd));
    return width;
  }
};

// Rounds to whole pixels. Text wider than the rectangle runs over both sides when centred, and
// over the left when right aligned.
float alignX(HorizontalAlign a, const Rect& r, float width) {
  switch (a) {
    case HorizontalAlign::Center: return std::round(r.x + (r.w - width) * 0.5f);
    case HorizontalAlign::Right: return std::round(r.x + r.w - width);
    default: return std::round(r.x);
  }
}

void drawImage(Painter& p, const Image& img, Rect r, float unit) {
  Rect uv{0, 0, 1, 1};
  if (img.fillMethod == FillMethod::Horizontal) {
    float f = img.fillAmount;
    if (f <= 0.0f) return;
    // Crops the image instead of squeezing it, by cutting rectangle and uv alike. Filled from the
    // right with f = 0.25, x = 100 and w = 200 become x = 250 and w = 50, with uv.x = 0.75. x has
    // to move before r.w shrinks.
    if (img.fillOrigin == FillOrigin::Right) r.x += r.w * (1.0f - f), uv.x = 1.0f - f;
    r.w *= f, uv.w = f;
  }
  if (img.sprite.empty())
    p.fill(r, img.color, img.cornerRadius * unit);
  else
    p.sprite(r, img.sprite, img.color, uv, img.cornerRadius * unit);
}

void drawText(Painter& p, const Text& t, Rect r, float unit) {
  float px = std::round(t.fontSize * unit);
  if (px < 1.0f || t.text.empty()) return;
  std::vector<TextLine> lines = layoutText(t.text, px, t.wrap ? r.w : 0.0f, p.font);
  float step = p.font.lineHeight(px) * t.lineSpacing;
  float total = step * float(lines.size());
  float top = t.verticalAlign == VerticalAlign::Top      ? r.y
              : t.verticalAlign == VerticalAlign::Bottom ? r.y + r.h - total
                                                         : r.y + (r.h - total) * 0.5f;
  // Half of the extra line spacing goes above each line. With a line height of 20 and a spacing of
  // 1.5 the step is 30 and the lead 5.
  float lead = (step - p.font.lineHeight(px)) * 0.5f;
  // The outline is the line drawn again round a circle of its width, under the line itself: at
  // least 8 copies, more for a wide rim so that its edge stays round.
  const float rim = t.outlineWidth > 0.0f ? std::max(1.0f, t.outlineWidth * unit) : 0.0f;
  // 8 copies up to a rim of 2.5 pixels, 16 beyond it, and none without an outline.
  const int copies = rim <= 0.0f ? 0 : rim <= 2.5f ? 8 : 16;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float baseline = std::round(top + float(i) * step + lead + p.font.ascent(px));
    float x = alignX(t.align, r, lines[i].width);
    for (int k = 0; k < copies; ++k) {
      float a = 6.2831853f * float(k) / float(copies);
      p.line(lines[i].text, x + rim * std::cos(a), baseline + rim * std::sin(a), px, t.outlineColor);
    }
    // The string is moved only here, after the outline copies have used it.
    p.line(std::move(lines[i].text), x, baseline, px, t.color);
  }
}

// The handle is a square as tall as the rectangle, centred on the end of the fill, so it overhangs
// by half its size at the extremes: with x = 0, w = 200 and h = 40, a full slider's handle spans
// 180 to 220.
void drawSlider(Painter& p, const Slider& s, Rect r) {
  float t = s.normalizedValue();
  float trackH = std::max(2.0f, r.h * 0.3f);
  Rect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  p.fill(track, s.trackColor, trackH * 0.5f);
  p.fill(Rect{track.x, track.y, track.w * t, trackH}, s.fillColor, trackH * 0.5f);
  float d = r.h;
  p.sprite(Rect{r.x + r.w * t - d * 0.5f, r.y, d, d}, "circle", s.handleColor, Rect{0, 0, 1, 1});
}

void drawField(Painter& p, const InputField& f, Rect r, float unit, std::string_view composition) {
  float px = std::round(f.fontSize * unit);
  if (px < 1.0f) return;
  bool empty = f.text().empty() && composition.empty();
  float baseline = std::round(r.y + (r.h - p.font.lineHeight(px)) * 0.5f + p.font.ascent(px));
  // The placeholder gives way as soon as the field is focused, even while it is still empty; then
  // only the caret shows.
  if (empty && !f.isFocused()) {
    if (!f.placeholder.empty()) {
      float w = 0;
      for (std::size_t i = 0; i < f.placeholder.size();) w += p.font.advance(nextCodepoint(f.placeholder, i), px);
      p.line(f.placeholder, alignX(f.align, r, w), baseline, px, f.placeholderColor);
    }
    return;
  }
  float wText = 0, wComp = 0;
  for (std::size_t i = 0; i < f.text().size();) wText += p.font.advance(nextCodepoint(f.text(), i), px);
  for (std::size_t i = 0; i < composition.size();) wComp += p.font.advance(nextCodepoint(composition, i), px);
  // Text and composition are aligned as one run, so centred or right aligned text shifts left
  // while the composition grows.
  float x = alignX(f.align, r, wText + wComp);
  if (!f.text().empty()) p.line(f.text(), x, baseline, px, f.textColor);
  if (!composition.empty()) {
    // Characters still being composed by the input method, underlined.
    p.line(std::string(composition), x + wText, baseline, px, f.textColor);
    p.fill(Rect{x + wText, baseline + px * 0.12f, wComp, std::max(2.0f, px * 0.06f)}, f.textColor);
  }
  // The caret stands 2 pixels after the run. At px = 20 it reaches 17 above the baseline and 3
  // below.
  if (f.isFocused())
    p.fill(Rect{x + wText + wComp + 2.0f, baseline - px * 0.85f, std::max(2.0f, px * 0.07f), px}, f.textColor);
}

}  // namespace

void drawWidgets(const UiLayout& layout, const FontMetrics& font, Vec2 screen, const Selectable* highlight,
                 std::string_view composition, UiDrawList& out) {
  const std::size_t n = layout.nodes.size();
  std::vector<DrawTransform> xf(n, DrawTransform(1.0f));
  std::vector<Color> tint(n, Color(1.0f));
  for (std::size_t i = 0; i < n; ++i) {
    const UiNode& node = layout.nodes[i];
    // The object was destroyed after the layout was made.
    if (!node.object) continue;
    Rect r{node.screen.x, screen.y - node.screen.y - node.screen.h, node.screen.w, node.screen.h};
    if (node.parent >= 0) xf[i] = xf[node.parent], tint[i] = tint[node.parent];
    // The node's turn is applied inside its parent's transform, so children move with a turned
    // parent while r itself stays unturned.
    xf[i] = xf[i] * turnAbout(*node.object, r);
    if (node.selectable) {
      // Tints multiply down the tree, so a disabled control inside a disabled parent is tinted
      // twice.
      tint[i] = tint[i] * tintOf(*node.selectable);
      // A pressed control shrinks a little about its centre, with everything on it.
      if (node.selectable->looksPressed() && node.selectable->interactable)
        xf[i] = xf[i] * scaleAbout(r.center(), node.selectable->pressedScale);
    }
    // Copies the transform and tint, so it must come after the turn, tint and shrink above.
    Painter p{font, out, xf[i], tint[i]};
    for (int k = 0; k < node.widgetCount; ++k) {
      Widget* w = layout.widgets[node.firstWidget + k];
      if (!w) continue;
      switch (w->kind()) {
        case Widget::Kind::Image: drawImage(p, static_cast<const Image&>(*w), r, node.pixelsPerUnit); break;
        case Widget::Kind::Text: drawText(p, static_cast<const Text&>(*w), r, node.pixelsPerUnit); break;
        case Widget::Kind::RawImage: {
          auto& raw = static_cast<const RawImage&>(*w);
          // Without a valid picture the widget is a plain rectangle of its colour.
          if (!raw.picture() || !raw.picture()->valid()) {
            p.fill(r, raw.color);
            break;
          }
          UiDrawCommand cmd;
          cmd.kind = UiDrawCommand::Kind::Picture;
          cmd.rect = r;
          cmd.picture = raw.picture();
          cmd.uv = Rect{raw.uvRect.x, raw.uvRect.y, raw.uvRect.z, raw.uvRect.w};
          cmd.color = raw.color * tint[i];
          cmd.transform = xf[i];
          out.push_back(std::move(cmd));
          break;
        }
        case Widget::Kind::Slider: drawSlider(p, static_cast<const Slider&>(*w), r); break;
        case Widget::Kind::InputField: {
          auto& field = static_cast<const InputField&>(*w);
          drawField(p, field, r, node.pixelsPerUnit, field.isFocused() ? composition : std::string_view());
          break;
        }
        // Buttons and toggles have no look of their own here; what shows comes from the other
        // widgets on them and their children.
        default: break;
      }
    }
    if (highlight && node.selectable == highlight) {
      // At 2 pixels per unit t = 10 and g = 15, which leaves a gap of 5 between control and
      // outline. The side bars are shortened by t at both ends so the corners are not painted
      // twice, and the white tint keeps the control's own tint off the outline.
      float t = std::max(3.0f, 5.0f * node.pixelsPerUnit), g = t * 1.5f;
      Rect o{r.x - g, r.y - g, r.w + 2 * g, r.h + 2 * g};
      Painter h{font, out, xf[i], Color(1.0f)};
      h.fill(Rect{o.x, o.y, o.w, t}, UiHighlight);
      h.fill(Rect{o.x, o.y + o.h - t, o.w, t}, UiHighlight);
      h.fill(Rect{o.x, o.y + t, t, o.h - 2 * t}, UiHighlight);
      h.fill(Rect{o.x + o.w - t, o.y + t, t, o.h - 2 * t}, UiHighlight);
    }
  }
}

}  // namespace bay
