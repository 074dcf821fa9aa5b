// The UI: lays out the canvases, sends touches, the gamepad and typed text to the widgets first
// in the frame (their events call the bound operations), and draws the widgets and then the
// immediate pass at the end of the frame.
//
// Touches stay in Input for every component to read; the UI only watches them. Each finger
// works on its own: one can hold a pedal while another drags the wheel. The gamepad moves a
// highlight between the widgets with the D-pad and presses with A; it shows only while the
// gamepad was used last, so touches and the gamepad never fight over a widget.
#pragma once

#include <map>
#include <memory>

#include "engine/core/system.h"
#include "engine/ui/immediate_draw_list.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace bay {

class UiSystem final : public System {
public:
  // Offers the immediate pass to the scene's components. Its events read `input`, so it goes
  // after the input backend in the frame.
  UiSystem(Scene& scene, Input& input);
  ~UiSystem() override;

  // The renderer's 2D layer; without one the draw list is still made (tests, benchmarks).
  void setPainter(UiPainter* painter) { painter_ = painter; }

  // Lays out the scene's canvases for the current screen now (the scenario runner needs the
  // rectangles before the frame that touches them).
  const UiLayout& layoutNow();
  const UiLayout& layout() const { return layout_; }
  // The last frame's widgets followed by its immediate pass; empty after a frame the painter
  // did not draw.
  const UiDrawList& drawList() const { return drawList_; }
  Selectable* gamepadFocus() const { return focus_; }
  InputField* editing() const { return editing_; }

  void readInput() override;
  void preRender() override;
  void renderUi() override;
  void objectDestroyed(Object& object) override;
  void sceneUnloading() override;

private:
  struct Press {
    Selectable* target;
    bool draggingSlider;
  };
  void touchBegan(const Touch& t);
  void touchMoved(const Touch& t);
  void touchEnded(const Touch& t, bool canceled);
  void release(int finger, Press press, bool click);
  void navigate();
  void activate(Selectable& s);
  void beginEdit(InputField& field);
  void endEdit();
  void edit();
  void dragSlider(Slider& s, Vec2 p);
  Rect screenRectOf(const Selectable& s) const;
  void buildDrawList();

  Scene& scene_;
  Input& input_;
  const FontMetrics* metrics_ = nullptr;
  PlainMetrics plainMetrics_;
  UiPainter* painter_ = nullptr;
  UiLayout layout_;
  std::map<int, Press> presses_;  // by finger
  Selectable* focus_ = nullptr;   // the gamepad's
  bool gamepadShown_ = false;
  InputField* editing_ = nullptr;
  ImmediateDrawList immediate_;
  UiDrawList drawList_;
};

}  // namespace bay
