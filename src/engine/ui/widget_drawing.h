// How each widget looks: the draw commands of a laid-out UI, in drawing order.
#pragma once

#include <string_view>

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace bay {

inline constexpr Color UiHighlight{0.18f, 0.608f, 1.0f, 1.0f};  // the gamepad's highlight

// Appends the widgets of `layout` to `out`. `highlight` gets the gamepad's outline; a focused
// text field shows `composition` (what the input method is composing) after its text.
void drawWidgets(const UiLayout& layout, const FontMetrics& font, Vec2 screen, const Selectable* highlight,
                 std::string_view composition, UiDrawList& out);

}  // namespace bay
