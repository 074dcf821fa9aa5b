/*
 * Reads the built gameplay scene into the planner's flat terms: a car model, a rear-axle pose and
 * a parking problem of boxes and discs on the ground. Colliders become footprints by dropping the
 * height and applying the world scale. The model from carModelOf must exist before parkProblemOf
 * is called, which uses it to turn the car's position into a start pose. rearAxleOf is separate,
 * so that the pose can be read again on every frame of the drive.
 */
#include "autopilot/park_scene_problem.h"

#include <algorithm>
#include <cmath>

#include "planner/level_checker.h"
#include "platform/colliders.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle_controller.h"

namespace bay {

namespace {

levels::Vec2 ground(Vec3 p) { return {double(p.x), double(p.z)}; }

// Heading about the vertical, radians: 0 faces +Z, positive turns towards +X.
double headingOf(const Transform& t) {
  // The x component goes first, against atan2's usual order, to measure from +Z: a forward of (1,
  // 0, 0) gives a quarter turn, about +1.57.
  Vec3 f = t.forward();
  return std::atan2(double(f.x), double(f.z));
}

// World scale along the object's own x and z.
Vec3 worldScale(const Transform& t) {
  // The matrix's columns carry the scales of the parents too. Their lengths are never negative, so
  // a mirrored object still gets a usable size.
  const Mat4& m = t.localToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// The footprint of a round collider standing on its axis, or lying along x or z.
levels::Shape roundShape(const Transform& t, Vec3 centre, float radius, float height, Axis axis) {
  Vec3 s = worldScale(t);
  levels::Vec2 c = ground(t.transformPoint(centre));
  // Under uneven scale the larger one counts, so the disc covers the whole footprint.
  if (axis == Axis::Y) return levels::Shape::of(levels::Disc{c, double(radius * std::max(s.x, s.z))});
  // Lying down, the footprint is a box: a height of 4 and radius of 0.5 along x, at scale 1, give
  // half sizes of 2 by 0.5.
  levels::Vec2 half = axis == Axis::X ? levels::Vec2{height * 0.5 * s.x, double(radius * s.z)}
                                      : levels::Vec2{double(radius * s.x), height * 0.5 * s.z};
  return levels::Shape::of(levels::Box(c, half, headingOf(t)));
}

// The footprints of an obstacle's colliders; "" or the collider that can't be read.
std::string shapesOf(const Object& o, std::vector<levels::Shape>& out) {
  const Transform& t = o.transform();
  for (const auto& component : o.components()) {
    auto* collider = dynamic_cast<const Collider*>(component.get());
    // Only solid, enabled colliders on the object itself count; those on its children are not
    // looked at.
    if (!collider || collider->isTrigger || !collider->enabled()) continue;
    if (auto* b = dynamic_cast<const BoxCollider*>(collider)) {
      Vec3 s = worldScale(t);
      levels::Vec2 half{b->size.x * 0.5 * s.x, b->size.z * 0.5 * s.z};
      out.push_back(levels::Shape::of(levels::Box(ground(t.transformPoint(b->center)), half, headingOf(t))));
    } else if (auto* c = dynamic_cast<const CylinderCollider*>(collider)) {
      out.push_back(roundShape(t, c->center, c->radius, c->height, c->direction));
    } else if (auto* c = dynamic_cast<const CapsuleCollider*>(collider)) {
      out.push_back(roundShape(t, c->center, c->radius, c->height, c->direction));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
      // A sphere takes the upright branch, which makes a disc and ignores the height, hence the 0.
      out.push_back(roundShape(t, sphere->center, sphere->radius, 0.0f, Axis::Y));
    } else {
      // An unknown collider fails the whole reading, since leaving it out would let the planner
      // drive through it. Shapes already added stay in `out`.
      return "obstacle \"" + o.path() + "\" has a " + std::string(component->typeName()) +
             ", which the autopilot can't plan round";
    }
  }
  return "";
}

const Object* rootOf(const Object* o) {
  while (o->parent()) o = o->parent();
  return o;
}

// An object counts as being under itself, so a collider on the root is included.
bool under(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

CarModel carModelOf(const Object& car, const VehicleController& controller) {
  CarModel model;
  const Transform& t = car.transform();
  // The low starting value doubles as the mark that no steering wheel has been seen.
  float front = -1e9f, rear = 0.0f;
  int rearWheels = 0;
  for (const VehicleWheel* w : controller.wheels()) {
    float z = t.inverseTransformPoint(w->object().transform().position()).z;
    if (w->steer)
      front = std::max(front, z);
    else
      rear += z, ++rearWheels;
  }
  // Without a box body, a steered wheel and a fixed wheel, the planner's default car is returned
  // unchanged. For a body 4 long centred on 0, with axles at 1.3 and -1.2, the wheelbase is 2.5
  // and the overhangs are 0.7 in front and 0.8 behind, which add up to the 4 again.
  if (const auto* body = car.getComponent<BoxCollider>(); body && rearWheels && front > -1e9f) {
    rear /= float(rearWheels);
    model.width = body->size.x;
    model.length = body->size.z;
    model.wheelbase = front - rear;
    model.frontOverhang = body->center.z + body->size.z * 0.5f - front;
    model.rearOverhang = rear - (body->center.z - body->size.z * 0.5f);
  }
  return model;
}

levels::Pose rearAxleOf(const Object& car, const VehicleController& controller) {
  Vec3 sum(0.0f);
  int n = 0;
  for (const VehicleWheel* w : controller.wheels())
    if (!w->steer) sum += w->object().transform().position(), ++n;
  // A car with no fixed wheels is placed by its own position instead.
  Vec3 at = n ? sum / float(n) : car.transform().position();
  return {double(at.x), double(at.z), headingOf(car.transform())};
}

std::string parkProblemOf(Scene& scene, const Object& car, const CarModel& model, double winHalf,
                          levels::ParkProblem& out) {
  const Object* finish = scene.find("finish");
  if (!finish) return "the scene has no \"finish\" object (is a Park level built?)";
  const Object* outline = finish->child("Outline");
  const MeshRenderer* paint = outline ? outline->getComponent<MeshRenderer>() : nullptr;
  if (!paint) return "the bay \"" + finish->path() + "\" has no painted Outline";
  Vec3 scale = worldScale(outline->transform());
  Vec3 size = paint->meshParams().size;
  // Cleared only once the bay has been found: an earlier failure leaves the caller's problem
  // untouched, a later one leaves it partly filled.
  out = {};
  out.bay = levels::Box(ground(outline->transform().position()), {size.x * 0.5 * scale.x, size.z * 0.5 * scale.z},
                        headingOf(outline->transform()));
  out.winCentre = ground(finish->transform().position());
  out.winHalf = winHalf;
  const Transform& ct = car.transform();
  levels::Vec2 centre = ground(ct.position());
  // The drive is planned for the rear axle, so the car's position, taken as the centre, is
  // converted with the model's measurements.
  out.start = model.rearFromCentre(centre, headingOf(ct));

  // The search keeps to the level's own ground (the pieces under the bay's level) and some room
  // round it; the map's wall and parked cars further out are obstacles all the same.
  const Object* level = rootOf(finish);
  // The area begins as the single point where the car stands, so it contains the car even when the
  // level's pieces lie elsewhere.
  levels::Vec2 lo = centre, hi = centre;
  auto grow = [&](const levels::Shape& s) {
    // A shape centred on x = 5 with a half extent of 2 stretches the area to take in 3 to 7.
    levels::Vec2 c = levels::centreOf(s), h = levels::aabbHalf(s);
    lo = {std::min(lo.x, c.x - h.x), std::min(lo.z, c.z - h.z)};
    hi = {std::max(hi.x, c.x + h.x), std::max(hi.z, c.z + h.z)};
  };
  grow(levels::Shape::of(out.bay));
  for (const Object* o : scene.findAllWithTag("engel")) {
    std::vector<levels::Shape> shapes;
    if (std::string why = shapesOf(*o, shapes); !why.empty()) return why;
    for (const levels::Shape& s : shapes) {
      // Obstacles outside the level's root are still avoided but don't widen the search area.
      if (under(o, level)) grow(s);
      out.obstacles.push_back(s);
    }
  }
  // The padding comes from default planner options, so a caller that plans with its own
  // areaPadding doesn't change it here.
  const double pad = levels::PlannerOptions().areaPadding;
  out.areaMin = {lo.x - pad, lo.z - pad};
  out.areaMax = {hi.x + pad, hi.z + pad};
  return "";
}

}  // namespace bay
