#include "modes/career/career_manager.h"

#include "platform/object.h"
#include "platform/store.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

CareerManager::CareerManager() : FinishAreaManager(scenes::kLevelCareer, &SelectedLevels::career, keys::bestCareerTimeKey) {}

void CareerManager::describe(Describe<CareerManager>& d) {
  describeFinishArea(d);
  d.field("timeObject", &CareerManager::timeObject).staticField("EndGameState", &session.results.atFinish);
}

// The rule flags of the last run were cleared when this run's scene was built (RunSession::startRun),
// so a level without a red-light zone or a wrong-road detector cannot inherit them.
void CareerManager::onStart() {
  startChecks();
  if (timeObject) timeObject->setActive(false);
}

void CareerManager::onFrame() {
  if (!checking) return;
  measure(session.results.atFinish);
  // One result per run: a win in this frame is not also a loss.
  if (!LevelFinish()) GameOver();
}

bool CareerManager::LevelFinish() {
  if (!stoppedIn(session.results.atFinish)) return false;
  win();
  store().setInt(keys::careerDoneKey(selectedLevel()), 1);
  return true;
}

void CareerManager::GameOver() {
  const RunResults& r = session.results;
  if (!r.crashed && !r.wrongRoad && !r.redLight) return;
  lose();
  if (r.redLight)
    giveReason({"Red Light", "闯红灯", "Stop at the line while the light is red", "红灯亮时在停止线前停车"});
  else if (r.wrongRoad)
    giveReason(
        {"Wrong Way", "道路错误", "Follow the arrows and keep to the roads they show", "跟着箭头走，别开上其他道路"});
  else
    giveReason({"Crashed", "发生车祸", "Keep clear of the traffic and the kerbs", "与其他车辆和路边保持距离"});
}

}  // namespace bay
