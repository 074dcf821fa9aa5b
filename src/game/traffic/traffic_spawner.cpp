/*
 * Makes a fixed pool of cars at start and from then on only moves them about or switches them off.
 * Each look round takes cars that have gone too far, reached a dead end or stood too long, and
 * sends them through the same placing routine as the first fill. A car that finds no place waits
 * inactive until a later look. The looks run on fixed steps and refresh the cached camera first,
 * since the visibility tests, the fallback centre and the engine sounds read it. The horn is
 * checked every frame instead.
 */
#include "traffic/traffic_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/mesh_materials.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_car_look.h"
#include "traffic/traffic_horn.h"
#include "traffic/traffic_network.h"

namespace bay {

namespace {
// Everything in onFixedStep past the counter runs at this pace, the engine volumes and pitches
// included.
constexpr int kTickSteps = 12;             // fixed steps between looks at who should come and go
constexpr float kSpawnClearance = 14.0f;   // m from any other car
constexpr float kPlayerClearance = 30.0f;  // m from the player's car
constexpr float kHeardWithin = 60.0f;

// Saturated, not neon: the player's car stays the one to look at.
constexpr unsigned kPaints[] = {0xC0392B, 0x2E6DA4, 0x3C8D5A, 0xE8E4DA, 0x2B2F36, 0x8E9AA6,
                                0xD9822B, 0x6C4A8E, 0x1F7A8C, 0xB8A27A, 0x9B2335, 0x5D7F3A};
constexpr unsigned kTaxiYellow = 0xF2B51C;

// The active camera with the greatest depth wins; on equal depths the first one found stays.
// Returns nullptr when no camera is active, which callers must allow for.
const Camera* viewingCamera(const Scene& scene) {
  const Camera* best = nullptr;
  for (const Camera* c : scene.findComponents<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}
}  // namespace

void TrafficSpawner::onStart() {
  network_ = scene().findComponent<TrafficNetwork>();
  if (!network_) {
    log().info("TrafficSpawner: no road network in this scene, so no traffic");
    return;
  }
  // Seeding comes before the first makeCar, because styles, paints and places all draw from this
  // one engine in turn. An added or removed draw changes everything drawn after it.
  rng_.seed(seed != 0 ? std::uint64_t(seed) : std::uint64_t(random().range(1, 1 << 30)));
  // Blasts from before the start are taken as already heard.
  horns_ = TrafficHorn::blasts;
  camera_ = viewingCamera(scene());
  float total = 0.0f;
  for (std::size_t i = 0; i < network_->graph().lanes().size(); ++i) {
    const LaneInfo& l = network_->graph().lanes()[i];
    // Junction connectors and short lanes get no cars. The 16 m taken off below are the 8 m kept
    // free at each end, so the weight is the stretch trySpawn can really use, and the 24 m minimum
    // leaves at least 8 m of it.
    if (l.junction >= 0 || l.length() < 24.0f) continue;
    total += l.length() - 16.0f;
    roadLanes_.push_back(int(i));
    laneWeights_.push_back(total);
  }
  // The first fill: as many as fit now; the rest come in as places free up.
  for (int i = 0; i < density; ++i) {
    TrafficCar* car = makeCar(i);
    // A car without a place stays in cars_, switched off, and onFixedStep tries it again.
    if (!trySpawn(*car)) car->object().setActive(false);
  }
}

TrafficCar* TrafficSpawner::makeCar(int index) {
  // Mostly saloons and hatchbacks; a van, a pickup or a taxi now and then.
  constexpr int kWeights[kTrafficCarStyles] = {6, 6, 3, 2, 3};
  // The 20 must equal the sum of kWeights, or the loop below could run past the table. A pick of
  // 13 loses 6 and 6, leaving 1, which is under the van's 3, so the style is 2.
  int pick = int(rng_() % 20u), style = 0;
  while (pick >= kWeights[style]) pick -= kWeights[style++];
  const unsigned paint =
      style == int(TrafficCarStyle::taxi) ? kTaxiYellow : kPaints[rng_() % (sizeof(kPaints) / sizeof(kPaints[0]))];
  TrafficCar* car =
      makeTrafficCar(scene(), &object(), "TrafficCar_" + std::to_string(index), style, palette::hex(paint));
  cars_.push_back(car);
  return car;
}

// The network's player comes first, then a search by tag, then the camera, and the origin if there
// is none of these.
Vec3 TrafficSpawner::centre() const {
  if (const Object* p = network_ ? network_->player() : nullptr) return p->transform().position();
  if (const Object* p = scene().findWithTag("Player")) return p->transform().position();
  if (camera_) return camera_->transform().position();
  return Vec3(0.0f);
}

bool TrafficSpawner::inView(const Vec3& point) const {
  const Camera* camera = camera_;
  if (!camera) return false;
  const Vec3 rel = point - camera->transform().position();
  const float dist = glm::length(rel);
  if (dist > viewDistance) return false;
  // This also keeps the division by dist below away from zero.
  if (dist < 8.0f) return true;  // a car this near fills the screen whichever way it is
  // The widest screen the game runs on is 20:9; a car is seen a little beyond the edge.
  const float halfWide = std::atan(std::tan(glm::radians(camera->fieldOfView * 0.5f)) * 2.3f) + glm::radians(12.0f);
  // The test is a round cone about the view direction, so height counts as well as width. A field
  // of view of 60 gives atan(0.577 * 2.3), about 53 degrees, plus 12: points within 65 degrees of
  // forward are in view.
  return glm::dot(rel / dist, camera->transform().forward()) > std::cos(halfWide);
}

// Draws random places until one passes every test, up to 40 times. The car is changed only after
// that, so on failure it is just as it was and the caller decides whether to switch it off.
bool TrafficSpawner::trySpawn(TrafficCar& car) {
  if (roadLanes_.empty()) return false;
  const Vec3 player = centre();
  for (int attempt = 0; attempt < 40; ++attempt) {
    const float pick = drawUnit(rng_) * laneWeights_.back();
    // The weights are running totals, so the first one not below the pick names the lane, and
    // longer lanes come up more often. Lanes of 40 m and 24 m give totals of 24 and 32; a pick of
    // 28 lands on the second. The clamp below covers a pick past the last total.
    const std::size_t k =
        std::size_t(std::lower_bound(laneWeights_.begin(), laneWeights_.end(), pick) - laneWeights_.begin());
    const int lane = roadLanes_[std::min(k, roadLanes_.size() - 1)];
    const LaneInfo& l = network_->laneAt(lane);
    const float s = 8.0f + drawUnit(rng_) * (l.length() - 16.0f);
    const Vec3 p = network_->graph().pointAt(l, s);
    const float toPlayer = glm::length(Vec2(p.x - player.x, p.z - player.z));
    // Staying 5 % inside the radius keeps a new car from counting as gone at the next look: with
    // 180 m it must be within 171 m.
    if (toPlayer > radius * 0.95f || toPlayer < kPlayerClearance || inView(p)) continue;
    bool clear = true;
    // Pooled cars and cars not yet placed have no position that matters, and the car being moved
    // must not block itself.
    for (const TrafficCar* other : cars_)
      if (other != &car && other->isActiveAndEnabled() && other->placed() &&
          glm::length(other->position() - p) < kSpawnClearance) {
        clear = false;
        break;
      }
    if (!clear) continue;
    car.speedFactor = 0.85f + 0.2f * drawUnit(rng_);
    if (!car.object().activeSelf()) car.object().setActive(true);
    car.place(*network_, lane, s, l.speed * 0.6f, rng_());
    return true;
  }
  return false;
}

void TrafficSpawner::onFixedStep() {
  if (!network_) return;
  if (++tick_ % kTickSteps != 0) return;
  camera_ = viewingCamera(scene());
  const Vec3 player = centre();
  int spawned = 0;
  for (TrafficCar* car : cars_) {
    const bool active = car->object().activeSelf();
    if (active) {
      const float d = glm::length(Vec2(car->position().x - player.x, car->position().z - player.z));
      const bool gone = d > radius || car->atDeadEnd() || car->stoppedFor() > 45.0f;
      // A car that should go but is in view stays until a look finds it out of view.
      if (!gone || inView(car->position())) continue;
    }
    // Out of sight and not needed where it is (or waiting in the pool): somewhere else.
    if (spawned >= 3) break;
    // The limit of three counts tries, failed ones too, which bounds the searching done in one
    // step.
    ++spawned;
    if (!trySpawn(*car) && active) car->object().setActive(false);
  }
  updateVoices();
}

void TrafficSpawner::updateVoices() {
  const Vec3 ear = camera_ ? camera_->transform().position() : centre();
  std::vector<std::pair<float, TrafficCar*>> byDistance;
  for (TrafficCar* car : cars_)
    if (car->isActiveAndEnabled()) byDistance.push_back({glm::length(car->position() - ear), car});
  std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < byDistance.size(); ++i) {
    auto [d, car] = byDistance[i];
    AudioSource* hum = car->object().getComponent<AudioSource>();
    if (!hum) continue;
    // The place in the sorted list decides who is heard, so a car without a sound source still
    // uses up one of the voices.
    if (int(i) < voices && d < kHeardWithin) {
      const float near = 1.0f - d / kHeardWithin;
      // Squaring makes the sound fall off quickly: at 30 m near is 0.5 and the volume 0.45 * 0.25,
      // about 0.11.
      hum->volume = 0.45f * near * near;
      hum->pitch = 0.55f + 0.035f * car->speed();
      if (!hum->isPlaying()) hum->play();
    } else if (hum->isPlaying()) {
      hum->stop();
    }
  }
}

void TrafficSpawner::onFrame() {
  // Comparing for a difference means several blasts between two frames count as one.
  if (!network_ || TrafficHorn::blasts == horns_) return;
  horns_ = TrafficHorn::blasts;
  const Object* player = network_->player();
  if (!player) player = scene().findWithTag("Player");
  if (!player) return;
  const Vec3 p = player->transform().position();
  Vec3 f = player->transform().forward();
  f.y = 0.0f;
  if (glm::length(f) < 1e-4f) return;
  f = glm::normalize(f);
  // The car straight ahead, nearest first.
  TrafficCar* ahead = nullptr;
  float best = 25.0f;
  for (TrafficCar* car : network_->cars()) {
    if (!car->isActiveAndEnabled()) continue;
    const Vec3 rel = car->position() - p;
    const float along = glm::dot(rel, f);
    // The flat cross product with the unit vector f gives the distance to either side of the line
    // ahead. With f along z, a car at x 1.5, z 10 has along 10 and side 1.5, so it qualifies.
    // Height plays no part in either value.
    const float side = std::abs(rel.x * f.z - rel.z * f.x);
    if (along > 0.0f && along <= best && side < 2.0f) {
      best = along;
      ahead = car;
    }
  }
  if (ahead) ahead->honked();
}

}  // namespace bay
