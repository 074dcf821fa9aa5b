/*
 * Ties the C++ component types to the text names they are registered under, and connects the
 * publisher service to the ad code. registerGame fills the registry it is given with one entry per
 * type, plus one static registered directly. startGame leaves the registry alone: it hands the
 * publisher to AdShow, then gives the publisher two callbacks that lead back to AdReceiver and
 * AdShow. The two functions share no state in this code.
 */
#include "game_registry.h"

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/desktop_controls.h"
#include "controls/held_control_look.h"
#include "controls/right_wheel_mirror.h"
#include "controls/signal_button_light.h"
#include "controls/steering_wheel.h"
#include "controls/tilt_steering.h"
#include "controls/vehicle_input.h"
#include "driving/car_audio.h"
#include "driving/car_camera.h"
#include "driving/car_controller.h"
#include "driving/dashboard_needles.h"
#include "driving/gear_box.h"
#include "driving/speed_readout.h"
#include "driving/vehicle_respawn.h"
#include "driving/wheel_models.h"
#include "garage/choice_mark.h"
#include "garage/item_locks.h"
#include "garage/level_car_dresser.h"
#include "garage/part_picture.h"
#include "garage/showroom_camera.h"
#include "garage/showroom_stance.h"
#include "language/bilingual_image.h"
#include "language/bilingual_text.h"
#include "language/language_manager.h"
#include "menu/back_to_menu.h"
#include "menu/loading_view.h"
#include "menu/main_menu.h"
#include "menu/menu_music.h"
#include "menu/mode_unlocks.h"
#include "menu/navigation_aids_panel.h"
#include "menu/save_notice.h"
#include "menu/steering_feel_panel.h"
#include "menu/unlock_panels.h"
#include "modes/career/career_manager.h"
#include "modes/career/direction_triggers.h"
#include "modes/career/guidance_arrows.h"
#include "modes/career/red_light_zone.h"
#include "modes/career/wrong_road_detector.h"
#include "modes/checkpoint/checkpoint_gates.h"
#include "modes/checkpoint/checkpoint_manager.h"
#include "modes/checkpoint/checkpoint_readout.h"
#include "modes/checkpoint/gate_numbers.h"
#include "modes/checkpoint/gate_trigger.h"
#include "modes/checkpoint/time_pickup.h"
#include "modes/gameplay_assembler.h"
#include "modes/park/bay_cue.h"
#include "modes/park/park_level_label.h"
#include "modes/park/park_manager.h"
#include "modes/park/star_time_mark.h"
#include "modes/park/time_left_label.h"
#include "modes/park/time_limit_trigger.h"
#include "modes/shared/car_color.h"
#include "modes/shared/car_position.h"
#include "modes/shared/crash_detector.h"
#include "modes/shared/idle_motion.h"
#include "modes/shared/level_card.h"
#include "modes/shared/mode_only.h"
#include "modes/shared/rotate.h"
#include "modes/shared/target_edge_arrow.h"
#include "modes/shared/time_bar_colour.h"
#include "modes/shared/result_times.h"
#include "modes/untimed/drift_manager.h"
#include "modes/untimed/drift_score_hud.h"
#include "modes/untimed/stunt_jump_hud.h"
#include "modes/untimed/free_run_manager.h"
#include "modes/untimed/stunt_manager.h"
#include "promo/cross_promotion.h"
#include "promo/link_button.h"
#include "promo/more_game_controller.h"
#include "promo/simple_wiggle_animation.h"
#include "publisher/ad_receiver.h"
#include "publisher/ad_show.h"
#include "publisher/ad_slots.h"
#include "publisher/icon_ad_view.h"
#include "state/level_buttons.h"
#include "state/level_progress_views.h"
#include "state/star_row.h"
#include "traffic/lane.h"
#include "traffic/red_light_switch.h"
#include "traffic/signal_head.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"
#include "traffic/traffic_spawner.h"

namespace bay {

// A new component needs both its header among the includes and an entry here. Forgetting the entry
// still compiles, but the type is then not registered by this function. Several headers bring in
// more than one type, so check the whole list before removing an include.
void registerGame(Registry& r) {
  // The text is the registered name and is independent of the class name, here Menu for MainMenu.
  // Renaming a class needs only the template argument changed; changing the text changes the key
  // itself.
  r.component<MainMenu>("Menu");
  r.component<SteeringFeelPanel>("SteeringFeelPanel");
  r.component<LevelCarDresser>("Modifiye");
  r.component<ShowroomCamera>("ShowroomCamera");
  r.component<ShowroomStance>("ShowroomStance");
  r.component<LoadingView>("LoadingView");
  r.component<MenuMusic>("Manager_Audio");
  // The three level buttons are separate types with separate names, so a button's kind is settled
  // by which one is used. Level_Cp is the Checkpoint one.
  r.component<ParkLevelButton>("Level_Park");
  r.component<CareerLevelButton>("Level_Career");
  r.component<CheckpointLevelButton>("Level_Cp");
  // LevelStar and LevelStars are different types whose names differ by one letter, so a slip
  // between them still compiles.
  r.component<LevelStar>("LevelStar");
  r.component<LevelStars>("LevelStars");
  r.component<LevelLock>("Locks");
  r.component<StarRow>("StarRow");
  r.component<BackToMenu>("BackToMenu");
  r.component<GameplayAssembler>("level_secimi");
  r.component<ParkManager>("GameManager");
  // The capitals are part of the name: Free_menu has a small m, while the Drift and Stunt names
  // that follow have a large one.
  r.component<FreeRunManager>("Free_menu");
  r.component<DriftManager>("Drift_Menu");
  r.component<StuntManager>("Stunt_Menu");
  r.component<VehicleRespawn>("VehicleRespawn");
  r.component<Lane>("Lane");
  r.component<TrafficSignal>("TrafficSignal");
  r.component<TrafficNetwork>("TrafficNetwork");
  r.component<SignalHead>("SignalHead");
  r.component<RedLightSwitch>("RedLightSwitch");
  r.component<TrafficCar>("TrafficCar");
  r.component<TrafficSpawner>("TrafficSpawner");
  // Here and in the next entry the registered name says little about the class, CollisionDetect
  // for CrashDetector and DestroyPin for TimeLimitTrigger, so look the type up here and not by
  // guessing from the name.
  r.component<CrashDetector>("CollisionDetect");
  r.component<TimeLimitTrigger>("DestroyPin");
  r.component<CarPosition>("CarPosition");
  r.component<CarColor>("CarColor");
  r.component<ParkLevelLabel>("ParkLevelLabel");
  r.component<TimeBarColour>("TimeBarTint");
  r.component<BayCue>("BayCue");
  r.component<SpeedReadout>("SpeedReadout");
  r.component<TimeLeftLabel>("TimeLeftLabel");
  r.component<StarTimeMark>("StarTimeMark");
  r.component<IdleMotion>("IdleMotion");
  r.component<WheelModels>("WheelModels");
  r.component<VehicleInput>("VehicleInput");
  r.component<CarController>("CarController");
  r.component<CarAudio>("CarAudio");
  r.component<DriftTextLink>("DriftTextLink");
  r.component<DriftScoreHud>("DriftScoreHud");
  r.component<ResultTimes>("ResultTimes");
  r.component<StuntJumpHud>("StuntJumpHud");
  r.component<CarViewConfig>("CarViewConfig");
  r.component<CarCamera>("CarCamera");
  // The registered name is button_ic while the type is ControlPanel, so a search for either word
  // alone can miss uses of the other. The same goes for TiltSteering as tilt, SteeringWheel as
  // steer and ArrowSteering as ok_kontrol.
  r.component<ControlPanel>("button_ic");
  r.component<TiltSteering>("tilt");
  r.component<GearTutor>("GearTutor");
  r.component<DashboardNeedles>("DashboardNeedles");
  r.component<DesktopControls>("DesktopControls");
  r.component<RightWheelMirror>("RightWheelMirror");
  r.component<HeldControlLook>("HeldControlLook");
  r.component<ChoiceMark>("ChoiceMark");
  r.component<PartPicture>("PartPicture");
  r.component<SignalButtonLight>("SignalButtonLight");
  r.component<SteeringWheel>("steer");
  r.component<GearBox>("GearBox");
  r.component<WrongRoadDetector>("mission_failed");
  r.component<RedLightZone>("t_light_red");
  // Two names are easy to mix up: Checkpoint is the CheckpointGates type, while checkpoint_menu,
  // two entries on, is CheckpointManager.
  r.component<CheckpointGates>("Checkpoint");
  r.component<GateTrigger>("point");
  r.component<CheckpointManager>("checkpoint_menu");
  r.component<TimePickup>("AddTime");
  r.component<ModeOnly>("ModeOnly");
  r.component<CheckpointReadout>("CheckpointReadout");
  r.component<GateNumbers>("GateNumbers");
  r.component<TargetEdgeArrow>("TargetEdgeArrow");
  r.component<LevelCard>("LevelCard");
  r.component<NavigationAidsPanel>("NavigationAids");
  r.component<ArrowSteering>("ok_kontrol");
  r.component<GuidanceArrows>("OkManager");
  // Each guidance trigger is a type of its own, so going straight, right, left or showing the sign
  // is chosen by the registered name.
  r.component<GoStraightTrigger>("yon_ileri");
  r.component<TurnRightTrigger>("yon_sag");
  r.component<TurnLeftTrigger>("yon_sol");
  r.component<SignTrigger>("yon_sign");
  r.component<Rotate>("Rotate");
  r.component<ModeUnlocks>("Reward_Free");
  // The spelling btnUnclok is the key as registered; tidying it would make a different name.
  // AD_ButtonCilck below is the same case.
  r.component<ItemLocks>("btnUnclok");
  r.component<UnlockItemButton>("UnlockItemButton");
  r.component<SaveNotice>("SaveNotice");
  r.component<UnlockPanel>("UnlockPanel");
  r.component<GetCoinsPanel>("GetCoinsPanel");
  r.component<CrossPromotion>("CrossPromotion");
  // These two types sit in the nested MoreGames namespace, so the template argument needs the
  // qualifier; their registered names leave it out.
  r.component<MoreGames::MoreGameController>("MoreGameController");
  r.component<MoreGames::SimpleWiggleAnimation>("SimpleWiggleAnimation");
  r.component<CareerManager>("Career_menu");
  r.component<AdReceiver>("AdReceiver");
  r.component<IconAdView>("AdShowNotBtnView");
  r.component<LinkButton>("ApplicationOpen");
  r.component<AdButtonSlot>("AD_ButtonCilck");
  r.component<GameOverAdSlot>("AD_GameOver");
  r.component<BannerShow>("BannerShow");
  r.component<BannerClose>("BannerClose");
  r.component<LanguageManager>("LanguageManager");
  r.component<BilingualImage>("LanguageImageComponent");
  r.component<BilingualText>("LanguageTextComponent");
  r.component<BilingualText3D>("LanguageText3DComponent");
  // This static is registered straight on the registry, so the owner's name has to be passed as
  // text beside the field's. It must match the LanguageManager entry above if both are to go under
  // one owner. The address is passed, not the present value.
  r.staticField("LanguageManager", "mLanguage", &LanguageManager::mLanguage);
}

void startGame(Publisher& publisher) {
  // AdShow receives the address of the caller's publisher, so that object must stay alive for as
  // long as AdShow uses it.
  AdShow::bind(&publisher);
  // The lambda captures nothing and passes both texts on unchanged. They are string views, which
  // own no characters, so a receiver that needs them after the call has to copy them.
  publisher.setReceiver([](std::string_view method, std::string_view text) { AdReceiver::deliver(method, text); });
  // Drops the scene's ad callbacks on unload, so that a late ad result does not call into objects
  // that went with the scene.
  publisher.setSceneUnloadHandler([] { AdShow::dropSceneCallbacks(); });
}

}  // namespace bay
