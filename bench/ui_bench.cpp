// CPU time of the UI pass per frame: 200 widgets, 20 of them labels whose text changes every
// frame, one finger held on a button. The layout, the touch routing and the draw list are
// measured; the GPU's work is not (the renderer's own figures cover it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "engine/core/access.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/ui/software_painter.h"
#include "engine/ui/ui_system.h"
#include "game_content.h"
#include "platform/ui.h"

namespace bay {
namespace {

// Rewrites its label every frame, like a speedometer or a timer.
class Ticker : public Component {
public:
  static void describe(Describe<Ticker>&) {}
  void onFrame() override {
    if (!text_) text_ = object().getComponent<Text>();
    text_->text = "Speed 速度 " + std::to_string(++n_ % 240) + " km/h";
  }

private:
  Text* text_ = nullptr;
  int n_ = 0;
};

// The CJK font's metrics for line breaking, without painting pixels.
class MeasureOnly final : public UiPainter {
public:
  float advance(char32_t c, float px) const override { return font_.advance(c, px); }
  float lineHeight(float px) const override { return font_.lineHeight(px); }
  float ascent(float px) const override { return font_.ascent(px); }
  void paint(const UiDrawList& list, Vec2) override { benchmark::DoNotOptimize(list.data()); }
  bool ok() const { return font_.hasFont(); }

private:
  SoftwarePainter font_{gameContent().string()};
};

struct Fixture {
  std::string dir;
  Log log;
  Registry registry;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
  UiSystem* ui = nullptr;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bayline-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream out(dir + "/scenes/ui.json");
    out << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    for (int i = 0; i < 200; ++i) {
      int x = 60 + (i % 20) * 90, y = 60 + (i / 20) * 100;
      out << (i ? "," : "") << R"({"name": "W)" << i << R"(", "position": [)" << x << ", " << y
          << R"(, 0], "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [80, 80]})";
      if (i < 20)
        out << R"(, {"type": "Text", "fontSize": 28}, {"type": "Ticker"})";
      else if (i < 100)
        out << R"(, {"type": "Text", "text": "Level 关卡 )" << i << R"(", "fontSize": 28})";
      else
        out << R"(, {"type": "Image", "color": "#1C2430D9", "cornerRadius": 24}, {"type": "Button"})";
      out << "]}";
    }
    out << "]}]}\n";
    out.close();
    log.setEchoToStderr(false);
    registerEngineTypes(registry);
    registry.component<Ticker>("Ticker");
    engine = std::make_unique<Engine>(Engine::Options{dir, 1}, registry, log, nullptr);
    subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{.ui = true});
    ui = subsystems->ui();
    engine->loadScene("ui");
    engine->frame(1.0f / 60);
    Rect r = engine->scene().find("Canvas/W150")->getComponent<UiRect>()->screenRect();
    InputFeed(engine->input()).setTouch({0, TouchPhase::Began, r.center()});
  }
  ~Fixture() {
    subsystems.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void uiPass(benchmark::State& state) {
  Fixture f;
  MeasureOnly font;
  if (state.range(0) == 1) {
    if (!font.ok()) {
      state.SkipWithError("no CJK font");
      return;
    }
    f.ui->setPainter(&font);
  }
  for (auto _ : state) {
    f.ui->readInput();
    for (Component* c : SceneAccess(f.engine->scene()).components())
      if (auto* t = dynamic_cast<Ticker*>(c)) t->onFrame();
    f.ui->renderUi();
    InputFeed(f.engine->input()).endFrame();
  }
  state.counters["commands"] = double(f.ui->drawList().size());
}
// 0: plain metrics; 1: the CJK font's metrics.
BENCHMARK(uiPass)->Name("ui_pass_200_widgets_20_changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
