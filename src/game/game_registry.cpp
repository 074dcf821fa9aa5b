/*
 * Makes the game's component classes known by name and joins the advertising code to the
 * publisher. registerGame pairs each class with a text name and adds one static field separately.
 * startGame binds the publisher to AdShow and gives it two handlers: one passes incoming messages
 * on to AdReceiver, the other clears AdShow's scene callbacks when a scene unloads. Neither
 * function keeps state of its own; the results live in the registry, the publisher and the static
 * side of the advertising classes.
 */
#include "game_registry.h"

#include "driving/button_ic.h"
#include "driving/car_audio.h"
#include "driving/car_camera.h"
#include "driving/car_controller.h"
#include "driving/dashboard_needles.h"
#include "driving/desktop_controls.h"
#include "driving/gear_box.h"
#include "driving/ok_kontrol.h"
#include "driving/right_wheel_mirror.h"
#include "driving/steer.h"
#include "driving/tilt.h"
#include "driving/vehicle_input.h"
#include "driving/wheel_models.h"
#include "gameplay/add_time.h"
#include "gameplay/bay_cue.h"
#include "gameplay/car_color.h"
#include "gameplay/car_position.h"
#include "gameplay/career_menu.h"
#include "gameplay/checkpoint.h"
#include "gameplay/checkpoint_menu.h"
#include "gameplay/checkpoint_readout.h"
#include "gameplay/collision_detect.h"
#include "gameplay/destroy_pin.h"
#include "gameplay/drift_menu.h"
#include "gameplay/free_menu.h"
#include "gameplay/game_manager.h"
#include "gameplay/idle_motion.h"
#include "gameplay/level_secimi.h"
#include "gameplay/mission_failed.h"
#include "gameplay/mode_only.h"
#include "gameplay/ok_manager.h"
#include "gameplay/park_level_label.h"
#include "gameplay/point.h"
#include "gameplay/rotate.h"
#include "gameplay/speed_readout.h"
#include "gameplay/star_time_mark.h"
#include "gameplay/stunt_menu.h"
#include "gameplay/t_light_red.h"
#include "gameplay/time_bar_tint.h"
#include "gameplay/time_left_label.h"
#include "gameplay/vehicle_respawn.h"
#include "gameplay/yon_triggers.h"
#include "menu/back_to_menu.h"
#include "menu/btn_unclok.h"
#include "menu/loading_view.h"
#include "menu/manager_audio.h"
#include "menu/menu.h"
#include "menu/modifiye.h"
#include "menu/reward_free.h"
#include "menu/save_notice.h"
#include "menu/showroom_camera.h"
#include "menu/showroom_stance.h"
#include "menu/unlock_panels.h"
#include "promo/cross_promotion.h"
#include "promo/more_game_controller.h"
#include "promo/simple_wiggle_animation.h"
#include "promo/test_xml_utils.h"
#include "services/ad_markers.h"
#include "services/ad_receiver.h"
#include "services/ad_show.h"
#include "services/ad_show_not_btn_view.h"
#include "services/application_open.h"
#include "services/language_image_component.h"
#include "services/language_manager.h"
#include "services/language_text_component.h"
#include "services/test.h"
#include "state/level_progress_views.h"
#include "state/level_selection.h"
#include "state/star_row.h"
#include "traffic/lane.h"
#include "traffic/red_light_switch.h"
#include "traffic/signal_head.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"
#include "traffic/traffic_spawner.h"

namespace bay {

// The compiler doesn't tie the text to the class, so renaming a class leaves its registered name
// as it was, and a typing error in the text still builds. A new component needs its header
// included above and a line here. Change an existing text only together with whatever refers to
// the component by it.
void registerGame(Registry& r) {
  r.component<Menu>("Menu");
  r.component<Modifiye>("Modifiye");
  r.component<ShowroomCamera>("ShowroomCamera");
  r.component<ShowroomStance>("ShowroomStance");
  r.component<LoadingView>("LoadingView");
  r.component<Manager_Audio>("Manager_Audio");
  r.component<Level_Park>("Level_Park");
  r.component<Level_Career>("Level_Career");
  r.component<Level_Cp>("Level_Cp");
  r.component<LevelStar>("LevelStar");
  r.component<LevelStars>("LevelStars");
  r.component<Locks>("Locks");
  r.component<StarRow>("StarRow");
  r.component<BackToMenu>("BackToMenu");
  r.component<level_secimi>("level_secimi");
  r.component<GameManager>("GameManager");
  r.component<Free_menu>("Free_menu");
  r.component<Drift_Menu>("Drift_Menu");
  r.component<Stunt_Menu>("Stunt_Menu");
  r.component<VehicleRespawn>("VehicleRespawn");
  r.component<Lane>("Lane");
  r.component<TrafficSignal>("TrafficSignal");
  r.component<TrafficNetwork>("TrafficNetwork");
  r.component<SignalHead>("SignalHead");
  r.component<RedLightSwitch>("RedLightSwitch");
  r.component<TrafficCar>("TrafficCar");
  r.component<TrafficSpawner>("TrafficSpawner");
  r.component<CollisionDetect>("CollisionDetect");
  r.component<DestroyPin>("DestroyPin");
  r.component<CarPosition>("CarPosition");
  r.component<CarColor>("CarColor");
  r.component<ParkLevelLabel>("ParkLevelLabel");
  r.component<TimeBarTint>("TimeBarTint");
  r.component<BayCue>("BayCue");
  r.component<SpeedReadout>("SpeedReadout");
  r.component<TimeLeftLabel>("TimeLeftLabel");
  r.component<StarTimeMark>("StarTimeMark");
  r.component<IdleMotion>("IdleMotion");
  r.component<WheelModels>("WheelModels");
  // VehicleInput holds its target as a VehicleController, the base class of CarController, so it
  // drives the car without depending on the game's own class.
  r.component<VehicleInput>("VehicleInput");
  r.component<CarController>("CarController");
  r.component<CarAudio>("CarAudio");
  r.component<DriftTextLink>("DriftTextLink");
  // CarViewConfig and CarCamera call the kit class's describe from their own, so the inherited
  // fields are described along with them and need nothing extra here.
  r.component<CarViewConfig>("CarViewConfig");
  r.component<CarCamera>("CarCamera");
  r.component<button_ic>("button_ic");
  // tilt, steer and ok_kontrol all write the one static steer::wheelAngle, which VehicleInput
  // reads at each physics step. That shared angle is why a steering scheme needs no link to the
  // car.
  r.component<tilt>("tilt");
  r.component<GearTutor>("GearTutor");
  r.component<DashboardNeedles>("DashboardNeedles");
  r.component<DesktopControls>("DesktopControls");
  r.component<RightWheelMirror>("RightWheelMirror");
  r.component<steer>("steer");
  r.component<GearBox>("GearBox");
  r.component<mission_failed>("mission_failed");
  r.component<t_light_red>("t_light_red");
  r.component<Checkpoint>("Checkpoint");
  r.component<point>("point");
  r.component<checkpoint_menu>("checkpoint_menu");
  r.component<AddTime>("AddTime");
  r.component<ModeOnly>("ModeOnly");
  r.component<CheckpointReadout>("CheckpointReadout");
  r.component<ok_kontrol>("ok_kontrol");
  r.component<OkManager>("OkManager");
  r.component<yon_ileri>("yon_ileri");
  r.component<yon_sag>("yon_sag");
  r.component<yon_sol>("yon_sol");
  r.component<yon_sign>("yon_sign");
  r.component<Rotate>("Rotate");
  r.component<Reward_Free>("Reward_Free");
  // The text repeats the class's own spelling, as AD_ButtonCilck does below; respelling it would
  // register the class under a different name.
  r.component<btnUnclok>("btnUnclok");
  r.component<UnlockItemButton>("UnlockItemButton");
  r.component<SaveNotice>("SaveNotice");
  r.component<UnlockPanel>("UnlockPanel");
  r.component<GetCoinsPanel>("GetCoinsPanel");
  r.component<CrossPromotion>("CrossPromotion");
  // The text leaves out the namespace, here and for the two MoreGames classes, so a class with the
  // same bare name in another namespace would need a different text.
  r.component<XMLUtils::TestXmlUtils>("TestXmlUtils");
  r.component<MoreGames::MoreGameController>("MoreGameController");
  r.component<MoreGames::SimpleWiggleAnimation>("SimpleWiggleAnimation");
  r.component<Career_menu>("Career_menu");
  r.component<AdReceiver>("AdReceiver");
  r.component<AdShowNotBtnView>("AdShowNotBtnView");
  r.component<ApplicationOpen>("ApplicationOpen");
  r.component<Test>("Test");
  r.component<AD_ButtonCilck>("AD_ButtonCilck");
  r.component<AD_GameOver>("AD_GameOver");
  r.component<BannerShow>("BannerShow");
  r.component<BannerClose>("BannerClose");
  r.component<LanguageManager>("LanguageManager");
  r.component<LanguageImageComponent>("LanguageImageComponent");
  r.component<LanguageTextComponent>("LanguageTextComponent");
  r.component<LanguageText3DComponent>("LanguageText3DComponent");
  // The driving classes add their statics inside describe, as GearBox does with manuelGear; this
  // one goes straight to the registry. Its first text repeats the component name registered above,
  // so change the two together.
  r.staticField("LanguageManager", "mLanguage", &LanguageManager::mLanguage);
}

// AdShow is handed the publisher's address, not a copy, so the publisher has to live for as long
// as AdShow uses it.
void startGame(Publisher& publisher) {
  AdShow::bind(&publisher);
  // The lambda captures nothing and calls a static function, so it holds on to no scene object.
  // Both arguments are views of characters owned elsewhere, so text needed after the call has to
  // be copied.
  publisher.setReceiver([](std::string_view method, std::string_view text) { AdReceiver::deliver(method, text); });
  // A callback set by a scene may refer to objects that go away with it, so none should stay
  // behind to be called in the next scene.
  publisher.setSceneUnloadHandler([] { AdShow::dropSceneCallbacks(); });
}

}  // namespace bay
