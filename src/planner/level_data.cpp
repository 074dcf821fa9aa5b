/*
 * Reads the level file into plain structs, checking every field on the way. A `Reader` wraps each
 * JSON object and appends faults to one list shared by all readers, so parsing carries on past a
 * bad field with a fallback value and a single error can report everything found. The lot is read
 * before the levels because its half size bounds their positions. The structs are returned when
 * that list is empty, otherwise `LevelDataError` is thrown.
 */
#include "planner/level_data.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bay::levels {

using nlohmann::json;

const std::vector<KindInfo>& obstacleKinds() {
  // Built once and kept for the whole run, so references and pointers to its entries, such as
  // those from `kindInfo` and `findKind`, stay valid.
  static const std::vector<KindInfo> kinds = {
      {ObstacleKind::cone, "cone", true, SizeRule::fixed, {0.4, 0.4}},
      {ObstacleKind::barrier, "barrier", false, SizeRule::fixed, {2.0, 0.5}},
      {ObstacleKind::parkedCar, "parkedCar", false, SizeRule::fixed, {1.8, 4.1}},
      {ObstacleKind::wall, "wall", false, SizeRule::required, {0.3, 1.0}},
      {ObstacleKind::kerb, "kerb", false, SizeRule::required, {0.3, 1.0}},
      {ObstacleKind::pillar, "pillar", false, SizeRule::fixed, {0.5, 0.5}},
      {ObstacleKind::planter, "planter", false, SizeRule::optional, {1.0, 2.0}},
      {ObstacleKind::bollard, "bollard", true, SizeRule::fixed, {0.3, 0.3}},
  };
  return kinds;
}

const KindInfo& kindInfo(ObstacleKind kind) {
  for (const KindInfo& k : obstacleKinds())
    if (k.kind == kind) return k;
  // A kind absent from the table falls back to its first entry, the cone, so a new enum value
  // needs a row above to get its own shape and size rule.
  return obstacleKinds().front();
}

Shape Obstacle::shape() const {
  // A disc takes its diameter from `size.x` alone and ignores the heading.
  if (kindInfo(kind).disc) return Shape::of(Disc{position, size.x / 2.0});
  return Shape::of(Box{position, size * 0.5, radians(heading)});
}

Box Bay::outline() const { return Box{centre, size * 0.5, radians(heading)}; }

std::vector<Shape> Lot::walls() const {
  // Each wall is longer than the lot by a thickness at both ends, which closes the corners. With
  // the defaults, `len` is 120.6 and a wall's centre sits at 60.15, leaving its inner face exactly
  // at 60.
  double h = halfSize, t = wallThickness, len = 2.0 * (halfSize + wallThickness);
  return {Shape::of(Box{{0.0, h + t / 2}, {len / 2, t / 2}, 0.0}),
          Shape::of(Box{{0.0, -h - t / 2}, {len / 2, t / 2}, 0.0}),
          Shape::of(Box{{h + t / 2, 0.0}, {t / 2, len / 2}, 0.0}),
          Shape::of(Box{{-h - t / 2, 0.0}, {t / 2, len / 2}, 0.0})};
}

std::string levelName(const Level& level) {
  return "level " + std::to_string(level.index) + (level.title.empty() ? "" : " (" + level.title + ")");
}

namespace {

constexpr double kMaxSize = 130.0;

// Says what was found in place of the expected value, for the "got ..." end of messages.
std::string jsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::object: return "an object {...}";
    case json::value_t::array: return "a list of " + std::to_string(j.size());
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::null: return "null";
    default: return "the number " + j.dump();
  }
}

// Reads one JSON object's fields, noting every problem under the object's place in the file.
class Reader {
public:
  Reader(const json& j, std::string where, std::vector<std::string>& problems)
      : j_(j), where_(std::move(where)), problems_(problems) {
    // The wrong type is reported once, here. The field readers then treat every key as absent
    // without adding further messages.
    if (!j_.is_object()) problem("", "must be an object {...}, got " + jsonKind(j_));
  }

  bool ok() const { return j_.is_object(); }
  // A nested object, named `label` in messages.
  Reader child(const char* key, const std::string& label) { return child(j_.at(key), label); }
  // The child keeps a reference to `j` and to the shared problem list, so both must outlive it.
  // Places join up from the outside in, as in "level 2 (Left turn), bay".
  Reader child(const json& j, const std::string& label) {
    return Reader(j, where_.empty() ? label : where_ + ", " + label, problems_);
  }
  bool has(const char* key) const { return ok() && j_.contains(key); }
  // Call this after `has` or `missing` has confirmed the key, since the library throws on an
  // absent one.
  const json& at(const char* key) const { return j_.at(key); }
  const std::string& where() const { return where_; }

  // With place "bay" and key "size" the message starts `bay, "size": `. An empty key blames the
  // object as a whole, and an empty place with no key reads "the file".
  void problem(const std::string& key, const std::string& what) {
    std::string place = where_;
    if (!key.empty()) place += (place.empty() ? "\"" : ", \"") + key + "\"";
    problems_.push_back((place.empty() ? "the file" : place) + ": " + what);
  }

  // Catches misspelt keys, which would otherwise pass unnoticed when the field is optional. The
  // known keys are listed in the set's sorted order.
  void allowOnly(const std::set<std::string>& keys) {
    if (!ok()) return;
    for (auto& [k, v] : j_.items()) {
      if (keys.count(k)) continue;
      std::string list;
      for (auto& a : keys) list += (list.empty() ? "" : ", ") + a;
      problem(k, "unknown key (known: " + list + ")");
    }
  }

  // Returns true for an absent key whether or not it is required, and the caller then uses its
  // fallback. The `ok()` test avoids a "required" message for every field of something that isn't
  // an object.
  bool missing(const char* key, bool required) {
    if (has(key)) return false;
    if (required && ok()) problem(key, "is required");
    return true;
  }

  double number(const char* key, double fallback, bool required, double lo, double hi) {
    if (missing(key, required)) return fallback;
    const json& v = at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
      problem(key, "must be a number, got " + jsonKind(v));
      return fallback;
    }
    double d = v.get<double>();
    // Both ends are allowed. An out-of-range value is replaced by the fallback, not clamped, as
    // the recorded problem makes the whole load fail anyway.
    if (d < lo || d > hi) {
      problem(key, "must be from " + format(lo) + " to " + format(hi) + ", got " + format(d));
      return fallback;
    }
    return d;
  }

  int integer(const char* key, int fallback, bool required, int lo, int hi) {
    if (missing(key, required)) return fallback;
    const json& v = at(key);
    // A number written as 3.0 is a float to the JSON library and is refused here.
    if (!v.is_number_integer()) {
      problem(key, "must be a whole number, got " + jsonKind(v));
      return fallback;
    }
    // Read wider than `int` so that a value such as 3000000000 is caught by the range test before
    // it is narrowed.
    auto i = v.get<long long>();
    if (i < lo || i > hi) {
      problem(key, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(i));
      return fallback;
    }
    return int(i);
  }

  std::string text(const char* key, bool required) {
    if (missing(key, required)) return {};
    const json& v = at(key);
    if (!v.is_string()) {
      problem(key, "must be a text, got " + jsonKind(v));
      return {};
    }
    return v.get<std::string>();
  }

  // A list of `n` numbers, each within [lo, hi].
  std::vector<double> numbers(const char* key, std::size_t n, bool required, double lo, double hi,
                              const char* meaning) {
    // An empty result stands for absent or faulty, so callers compare the size with `n` before
    // indexing.
    if (missing(key, required)) return {};
    const json& v = at(key);
    bool good = v.is_array() && v.size() == n;
    // The loop runs while `good` holds, so elements are touched only once the value is known to be
    // a list of the right length.
    for (std::size_t i = 0; good && i < n; ++i)
      good =
          v[i].is_number() && std::isfinite(v[i].get<double>()) && v[i].get<double>() >= lo && v[i].get<double>() <= hi;
    if (!good) {
      problem(key, std::string("must be ") + meaning + " (numbers from " + format(lo) + " to " + format(hi) +
                       "), got " + (v.is_array() ? v.dump() : jsonKind(v)));
      return {};
    }
    std::vector<double> out;
    for (auto& e : v) out.push_back(e.get<double>());
    return out;
  }

  static std::string format(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

private:
  const json& j_;
  std::string where_;
  std::vector<std::string>& problems_;
};

const KindInfo* findKind(const std::string& name) {
  for (const KindInfo& k : obstacleKinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::string kindList() {
  std::string s;
  for (const KindInfo& k : obstacleKinds()) s += (s.empty() ? "" : ", ") + std::string(k.name);
  return s;
}

// One obstacle entry, spread into `count` copies `step` apart.
void readObstacle(Reader& r, double reach, int entry, std::vector<Obstacle>& out) {
  // Fields are all read before the function gives up on the entry, so one pass reports every fault
  // in it.
  r.allowOnly({"kind", "pos", "heading", "size", "count", "step"});
  if (!r.ok()) return;
  std::string kindName = r.text("kind", true);
  const KindInfo* kind = findKind(kindName);
  // Speaks up only when the kind is a text, since `text` has already reported an absent or wrongly
  // typed one.
  if (!kind && r.has("kind") && r.at("kind").is_string())
    r.problem("kind", "unknown kind \"" + kindName + "\" (known: " + kindList() + ")");
  auto pos = r.numbers("pos", 2, true, -reach, reach, "[x, z] in metres inside the lot");
  double heading = r.number("heading", 0.0, false, -360.0, 360.0);
  int count = r.integer("count", 1, false, 1, 200);
  // A row needs a step, a single obstacle does not. A faulty `count` has fallen back to 1, so it
  // doesn't also raise a complaint about a missing step.
  auto step = r.numbers("step", 2, count > 1, -kMaxSize, kMaxSize, "[dx, dz] in metres between copies");
  Vec2 size;
  if (kind) {
    size = kind->standardSize;
    bool given = r.has("size");
    if (kind->sizeRule == SizeRule::required && !given)
      r.problem("size", std::string("is required for a ") + kind->name + " ([width, length] in metres)");
    if (given) {
      auto s = r.numbers("size", 2, true, 0.05, kMaxSize, "[width, length] in metres");
      if (s.size() == 2) {
        Vec2 given2{s[0], s[1]};
        // A fixed kind may still spell out its standard size. The tolerance only absorbs rounding,
        // so a barrier given as [2.0, 0.5] passes and [2.1, 0.5] is reported.
        bool standard = std::abs(given2.x - size.x) < 1e-9 && std::abs(given2.z - size.z) < 1e-9;
        if (kind->sizeRule == SizeRule::fixed && !standard)
          r.problem("size", std::string("a ") + kind->name + " is always [" + Reader::format(size.x) + ", " +
                                Reader::format(size.z) + "]; leave the size out or use another kind");
        else
          size = given2;
      }
    }
  }
  // Without a kind, a position and, for rows, a step there is nothing to place. The reasons are
  // already in the problem list.
  if (!kind || pos.size() != 2 || (count > 1 && step.size() != 2)) return;
  // The first copy sits at `pos` itself: pos [2, 0], step [0, 3] and count 3 give (2, 0), (2, 3)
  // and (2, 6).
  for (int i = 0; i < count; ++i) {
    Obstacle o;
    o.kind = kind->kind;
    o.position = Vec2{pos[0], pos[1]} + (count > 1 ? Vec2{step[0], step[1]} * double(i) : Vec2{});
    o.heading = heading;
    o.size = size;
    o.entry = entry;
    // Tests the copy's centre, not its full footprint. It stops at the first copy outside, so a
    // long row yields one message instead of one for each later copy.
    if (std::abs(o.position.x) > reach || std::abs(o.position.z) > reach) {
      r.problem("step", "copy " + std::to_string(i + 1) + " of " + std::to_string(count) + " lands outside the lot");
      return;
    }
    out.push_back(o);
  }
}

void readBay(Reader& r, double reach, Bay& bay) {
  r.allowOnly({"centre", "heading", "size"});
  if (!r.ok()) return;
  auto c = r.numbers("centre", 2, true, -reach, reach, "[x, z] in metres inside the lot");
  // On a fault the centre keeps its zero default, which never reaches a caller because the load
  // then fails.
  if (c.size() == 2) bay.centre = {c[0], c[1]};
  bay.heading = r.number("heading", 0.0, false, -360.0, 360.0);
  auto s = r.numbers("size", 2, true, 0.5, kMaxSize, "[width, length] in metres");
  if (s.size() == 2) bay.size = {s[0], s[1]};
}

Level readLevel(Reader& r, const Lot& lot, std::size_t place) {
  Level level;
  // The place in the list is what counts. The file's own index is only compared with it.
  level.index = int(place);
  r.allowOnly({"index", "title", "teaches", "carPos", "rot", "timer", "bay", "obstacles"});
  if (!r.ok()) return level;
  double reach = lot.halfSize;
  int index = r.integer("index", int(place), true, 0, 1000000);
  // A malformed index has fallen back to `place`, so it isn't reported a second time as a
  // mismatch.
  if (r.has("index") && index != int(place))
    r.problem("index", "is " + std::to_string(index) + " but this is entry " + std::to_string(place) +
                           " of the list (indices run 0, 1, 2, ... in order)");
  level.title = r.text("title", true);
  if (r.has("title") && r.at("title").is_string() && level.title.empty()) r.problem("title", "must not be empty");
  level.teaches = r.text("teaches", false);
  auto car = r.numbers("carPos", 3, true, -reach, reach, "[x, y, z] in metres inside the lot");
  if (car.size() == 3) {
    // The file gives [x, y, z] with y as height, so the ground position takes the first and third
    // numbers.
    level.carPos = {car[0], car[2]};
    level.carHeight = car[1];
  }
  level.rot = r.integer("rot", 0, true, -360, 360);
  level.timer = r.number("timer", kDefaultTimer, false, 1.0, 3600.0);
  if (!r.missing("bay", true)) {
    Reader b = r.child("bay", "bay");
    readBay(b, reach, level.bay);
  }
  if (!r.missing("obstacles", false)) {
    const json& list = r.at("obstacles");
    if (!list.is_array()) {
      r.problem("obstacles", "must be a list of obstacles, got " + jsonKind(list));
    } else {
      // A faulty entry doesn't stop the loop, so the remaining obstacles are still checked.
      for (std::size_t i = 0; i < list.size(); ++i) {
        Reader o = r.child(list[i], "obstacles[" + std::to_string(i) + "]");
        readObstacle(o, reach, int(i), level.obstacles);
      }
    }
  }
  return level;
}

}  // namespace

LevelSet parseLevelSet(const std::string& text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // Broken syntax leaves nothing to inspect field by field, so it is thrown at once with the
    // parser's own message.
    throw LevelDataError(source + ": not valid JSON: " + e.what());
  }
  std::vector<std::string> problems;
  LevelSet set;
  Reader top(root, "", problems);
  top.allowOnly({"lot", "levels"});
  // Must come before the levels, which use `halfSize` as their limit. If the lot is missing or
  // faulty its defaults stay in place, so the levels can still be checked.
  if (top.has("lot")) {
    Reader lot = top.child("lot", "lot");
    lot.allowOnly({"halfSize", "wallThickness"});
    set.lot.halfSize = lot.number("halfSize", set.lot.halfSize, true, 5.0, 500.0);
    set.lot.wallThickness = lot.number("wallThickness", set.lot.wallThickness, false, 0.05, 5.0);
  } else if (top.ok()) {
    top.problem("lot", "is required ({\"halfSize\": metres from the centre to the boundary wall})");
  }
  if (top.has("levels") && top.at("levels").is_array()) {
    const json& list = top.at("levels");
    if (list.empty()) top.problem("levels", "has no level");
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string label = "level " + std::to_string(i);
      // Each test guards the next, since this runs before `readLevel` and the entry may be
      // anything. A usable title makes the label "level 4 (Left turn)", otherwise it is "level 4".
      if (list[i].is_object() && list[i].contains("title") && list[i]["title"].is_string())
        label += " (" + list[i]["title"].get<std::string>() + ")";
      Reader lr = top.child(list[i], label);
      set.levels.push_back(readLevel(lr, set.lot, i));
    }
  } else if (top.ok()) {
    top.problem("levels",
                top.has("levels") ? "must be a list of levels, got " + jsonKind(top.at("levels")) : "is required");
  }
  // Nothing is returned if even one problem was noted, so callers never see a level holding
  // fallback values from faulty fields.
  if (!problems.empty()) {
    std::string message =
        source + ": " + std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems");
    for (auto& p : problems) message += "\n  " + p;
    throw LevelDataError(message);
  }
  return set;
}

LevelSet loadLevelSet(const std::string& path) {
  // Binary mode passes the bytes on unchanged on every platform. An empty file opens fine and is
  // then refused by the parser as invalid JSON.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelDataError(path + ": can't be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseLevelSet(text.str(), path);
}

}  // namespace bay::levels
