// Field descriptions and the small logic of the widgets the game sees.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui.h"

namespace bay {

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceSize", &Canvas::referenceSize)
      .field("scaleMode", &Canvas::scaleMode)
      .field("match", &Canvas::match)
      .field("sortOrder", &Canvas::sortOrder);
}

void UiRect::describe(Describe<UiRect>& d) {
  d.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("size", &UiRect::size);
}

void Image::describe(Describe<Image>& d) {
  d.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("cornerRadius", &Image::cornerRadius)
      .field("raycastTarget", &Image::raycastTarget);
}

void Text::describe(Describe<Text>& d) {
  // Bindings find an operation by the name given to op(), so renaming one breaks the data that
  // calls it.
  d.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align)
      .field("verticalAlign", &Text::verticalAlign)
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::lineSpacing)
      .field("outlineColor", &Text::outlineColor)
      .field("outlineWidth", &Text::outlineWidth)
      .field("raycastTarget", &Text::raycastTarget)
      .op("SetText", &Text::setText);
}

void RawImage::describe(Describe<RawImage>& d) {
  d.field("color", &RawImage::color)
      .field("uvRect", &RawImage::uvRect)
      .field("raycastTarget", &RawImage::raycastTarget);
}

void Button::describe(Describe<Button>& d) {
  describeSelectable(d);
  d.field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp);
}

void Slider::describe(Describe<Slider>& d) {
  describeSelectable(d);
  // "value" is bound to the raw member, while SetValue goes through setValue(), which clamps and
  // reports. That is why value() clamps on every read.
  d.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("trackColor", &Slider::trackColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .op("SetValue", &Slider::setValue);
}

void Toggle::describe(Describe<Toggle>& d) {
  describeSelectable(d);
  d.field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic).field("onValueChanged", &Toggle::onValueChanged);
}

void InputField::describe(Describe<InputField>& d) {
  describeSelectable(d);
  // "text" is bound to the member itself; the characterLimit cut and the change event belong to
  // setText().
  d.field("text", &InputField::text_)
      .field("characterLimit", &InputField::characterLimit)
      .field("placeholder", &InputField::placeholder)
      .field("fontSize", &InputField::fontSize)
      .field("textColor", &InputField::textColor)
      .field("placeholderColor", &InputField::placeholderColor)
      .field("align", &InputField::align)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .op("SetText", &InputField::setText);
}

float Slider::value() const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and both infinities read as the low end, so even plus infinity does not give the maximum.
  float v = std::isfinite(value_) ? std::clamp(value_, lo, hi) : lo;
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // The span keeps its sign so that a reversed range works: from 10 to 0, a value of 2.5 gives
  // -7.5 / -10 = 0.75. A zero span would divide by zero, hence the test below.
  float span = maxValue - minValue;
  return span == 0.0f ? 0.0f : std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::setValue(float v) {
  value_ = v;
  reportIfChanged();
}

void Slider::reportIfChanged() {
  float now = value();
  // Stores the clamped and rounded value back. With a range of 0 to 1, setValue(5) stores and
  // reports 1; a following setValue(7) also comes to 1 and reports nothing.
  value_ = now;
  if (now == reported_) return;
  // Recorded before the call, so a handler that sets the same value again returns early instead of
  // recursing.
  reported_ = now;
  onValueChanged.invoke(*this, detail::formatNumber(now));
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // The state and the graphic change before the event, so handlers see the new state, and setting
  // the same state from a handler ends at the test above.
  isOn_ = on;
  showGraphic();
  onValueChanged.invoke(*this, on ? "true" : "false");
}

void Toggle::showGraphic() {
  if (graphic) graphic->setActive(isOn_);
}

void InputField::setText(std::string text) {
  // A limit of zero or less means no limit. The sign is tested before the cast, which would turn a
  // negative limit into a huge one. The limit counts code points, not bytes.
  if (characterLimit > 0 && utf8Length(text) > std::size_t(characterLimit)) text = utf8Prefix(text, characterLimit);
  // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" changes nothing and
  // sends no event.
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.invoke(*this, text_);
}

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts code points. The
  // two bytes C3 A9 count as one.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t chars = 0;
  // Cuts just before the first byte of the character that would exceed the count, so no character
  // is split. For characters of 1, 2 and 1 bytes and a count of 2, the starts are 0, 1 and 3, and
  // the first 3 bytes are returned.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count) return std::string(text.substr(0, i));
  return std::string(text);
}

namespace detail {

std::string enumExpected(const std::vector<std::string_view>& names) {
  std::string s = "one of ";
  // The names "A" and "B" give: one of "A", "B".
  for (std::size_t i = 0; i < names.size(); ++i) s += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
  return s;
}

int enumIndex(std::string_view text, const std::vector<std::string_view>& names, const std::string& found) {
  // Sizes are compared first because std::equal reads as many characters from the name as the text
  // has. If two names differ only in case, the first wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].size() == text.size() && std::equal(text.begin(), text.end(), names[i].begin(), [](char a, char b) {
          // The casts matter: std::tolower is undefined for negative values, which a plain char
          // can hold.
          return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
        }))
      return int(i);
  // No return follows, so this call must leave by throwing.
  fieldMismatch(enumExpected(names), found);
}

}  // namespace detail

}  // namespace bay
