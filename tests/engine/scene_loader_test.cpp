// Scene and template files: every field type, references, templates, presets, and the errors a
// content author sees when a file is wrong.
#include "engine/scene_data/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_ref_resolver.h"
#include "engine/files/regular_file.h"
#include "platform/component.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// One field of every kind scene data can set, and what it saw when it was created.
class Probe : public Component {
public:
  // Static, because the loader creates the components and a test has no pointer to one that a
  // failed load may have made. The totals still show whether any handler ran.
  static int createdCount;
  static int destroyedCount;

  bool flag = false;
  int count = 0;
  std::int64_t big = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string label;
  Vec2 size{0.0f};
  Vec3 offset{0.0f};
  Color tint{0.0f};
  // References are plain pointers that start as null, so a field the data leaves out can be told
  // from one that was resolved.
  Object* target = nullptr;
  Probe* peer = nullptr;
  Template spawn;
  std::vector<Vec3> points;
  std::vector<Object*> route;

  // Starts at -1 while count starts at 0, so a created handler that never ran differs from one
  // that ran and saw the default count.
  int countWhenCreated = -1;
  Object* targetWhenCreated = nullptr;

  static void describe(Describe<Probe>& d) {
    d.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("big", &Probe::big)
        .field("ratio", &Probe::ratio)
        .field("precise", &Probe::precise)
        .field("label", &Probe::label)
        .field("size", &Probe::size)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("spawn", &Probe::spawn)
        .field("points", &Probe::points)
        .field("route", &Probe::route);
  }

  // Copies count and target as they are at this moment. Comparing the copies with the expected
  // values later proves the fields were set before the handler ran, which the fields alone can't
  // show.
  void onCreated() override {
    ++createdCount;
    countWhenCreated = count;
    targetWhenCreated = target;
  }
  void onDestroyed() override { ++destroyedCount; }
};

int Probe::createdCount = 0;
int Probe::destroyedCount = 0;

// Must list the names in the order describe() adds them, separated by a comma and a space, because
// the unknown field messages are compared with this text. A field added to Probe has to be added
// here at the same place.
constexpr const char* kProbeFields =
    "flag, count, big, ratio, precise, label, size, offset, tint, target, peer, spawn, points, route";

// A component assembled from a part that is not a component, as the game's menu is: the part's
// fields, and its array described one element a field. The part is the first base, so the
// Component sits at an offset inside the object and a cast that does not adjust for it shows.
struct Lamps {
  int brightness = 0;
  std::array<std::vector<Object*>, 3> rows;
};

class LampProbe : public Lamps, public Component {
public:
  static void describe(Describe<LampProbe>& d) {
    d.field("brightness", &Lamps::brightness);
    // Describes row_0, row_1 and row_2, each tied to one index of the same array member, so
    // content sets each row as a field of its own.
    for (std::size_t i = 0; i < 3; ++i) d.field("row_" + std::to_string(i), &Lamps::rows, i);
  }
};

// Handed to the TestWorld of the fixture, so both types are known before a test loads its first
// scene.
void registerProbe(Registry& r) {
  r.component<Probe>("Probe");
  r.component<LampProbe>("LampProbe");
}

// Splits a message so that its problems can be counted and sorted. An empty text gives an empty
// list, and a newline at the end adds no extra empty line: "a\nb\n" gives two entries.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Compares by distance with a small tolerance, since directions that went through a rotation are
// rarely exact. The failure text prints a, the value the engine gave.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class SceneLoaderTest : public ::testing::Test {
protected:
  // The counters are static and outlive a test, while each test gets a new fixture. Without the
  // reset a test would also count the components of the tests before it.
  SceneLoaderTest() {
    Probe::createdCount = 0;
    Probe::destroyedCount = 0;
  }

  // The message of the error that loading scene `name` throws, or "" if it loads.
  std::string loadError(const std::string& name) {
    // Asks the loader directly, so the SceneDataError arrives here with its full text. Going
    // through loadScene would give only false and a line in the log. An exception of another type
    // is not caught and fails the test.
    try {
      world.engine->loader().buildScene(world.scene(), name);
    } catch (const SceneDataError& e) {
      return e.what();
    }
    return "";
  }
  // These paths must match the ones the loader writes into its messages, as the expected texts are
  // built from them.
  std::string scenePath(const std::string& name) const { return world.content.file("scenes/" + name + ".json"); }
  std::string templatePath(const std::string& name) const { return world.content.file("templates/" + name + ".json"); }
  Object* at(const std::string& path) { return world.scene().findPath(path); }
  // Gives null both when the path leads to no object and when the object has no Probe, so one null
  // check in a test covers both.
  Probe* probe(const std::string& path) {
    Object* o = at(path);
    return o ? o->getComponent<Probe>() : nullptr;
  }
  // The cursor is a writtenCount() taken before the step under test. Only lines of level Error are
  // returned, so other messages don't disturb the counts the tests expect.
  std::vector<std::string> errorsSince(std::size_t cursor) const {
    std::vector<std::string> out;
    const auto& all = world.log.lines();
    // writtenCount() minus the cursor is how many lines came after it, and those are the last ones
    // in the list. With 10 lines held, 25 written and a cursor of 23, two are new and reading
    // starts at index 8. The lines written since the cursor must all still be held.
    std::size_t first = all.size() - (world.log.writtenCount() - cursor);
    for (std::size_t i = first; i < all.size(); ++i)
      if (all[i].level == Log::Level::Error) out.push_back(all[i].text);
    return out;
  }

  TestWorld world{registerProbe};
};

TEST_F(SceneLoaderTest, ReadsEveryFieldTypeAndObjectKeyFromData) {
  world.writeTemplate("cone", R"({"object": {"name": "Cone"}})");
  // The integers sit at the edges on purpose: count gets the smallest int here and the largest in
  // "Later", and big gets a value far outside the range of int. "Reader" comes before the objects
  // it names, so its references can't be resolved while the file is read from top to bottom.
  world.writeScene("all", R"({"objects": [
    {"name": "Reader", "components": [{"type": "Probe",
      "flag": true, "count": -2147483648, "big": -9007199254740992, "ratio": 0.1, "precise": 0.1,
      "label": "Park \"here\" é", "size": [1.5, -2], "offset": [1, 2, 3], "tint": "#FF8000",
      "target": "Later/Child", "peer": "Later", "spawn": "cone",
      "points": [[0, 0, 0], [1, 2.5, -3]], "route": ["Later", "Reader", "Later/Child"]}]},
    {"name": "Later", "components": [{"type": "Probe", "tint": "#00000080", "count": 2147483647,
      "target": null, "peer": null, "spawn": null, "route": []}],
     "children": [{"name": "Child", "components": [{"type": "Probe", "tint": [0.1, 0.2, 0.3, 0.4]}]}]},
    {"name": "Plain", "components": [{"type": "Probe"}]},
    {"name": "Placed", "tag": "Player", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
    {"name": "Rolled", "rotation": [90, 0, 90], "scale": [1, 2, 3]}
  ]})");
  // A failed load puts its reason in the log, so the last line is shown when this stops the test.
  ASSERT_TRUE(world.engine->loadScene("all")) << world.log.lines().back().text;

  Probe* r = probe("Reader");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->count, std::numeric_limits<int>::min());
  EXPECT_EQ(r->big, -9007199254740992LL);
  EXPECT_EQ(r->ratio, 0.1f);
  // Had the value passed through a float on its way, it would be about 0.1000000015 and not equal
  // to 0.1.
  EXPECT_EQ(r->precise, 0.1) << "a double field keeps double precision";
  // The é in the file has to arrive as its two UTF-8 bytes, C3 A9, and the escaped quotes as plain
  // ones.
  EXPECT_EQ(r->label, "Park \"here\" \xC3\xA9");
  EXPECT_EQ(r->size, Vec2(1.5f, -2.0f));
  EXPECT_EQ(r->offset, Vec3(1, 2, 3));
  // The pairs are hexadecimal and divided by 255: FF gives 1, 80 is 128 and gives 128/255, 00
  // gives 0. With no fourth pair, alpha is 1.
  EXPECT_EQ(r->tint, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  // References point forward in the file and are set before the created handler runs.
  EXPECT_EQ(r->target, at("Later/Child"));
  EXPECT_EQ(r->targetWhenCreated, at("Later/Child"));
  // The data gives the same kind of path for peer as for target. The type of the field decides
  // that the Probe on that object is meant and not the object.
  EXPECT_EQ(r->peer, probe("Later"));
  EXPECT_EQ(r->spawn, Template{"cone"});
  EXPECT_EQ(r->points, (std::vector<Vec3>{Vec3(0), Vec3(1, 2.5f, -3)}));
  // The order of the list is kept, and an object may name itself.
  EXPECT_EQ(r->route, (std::vector<Object*>{at("Later"), at("Reader"), at("Later/Child")}));

  Probe* later = probe("Later");
  EXPECT_EQ(later->count, std::numeric_limits<int>::max());
  // The fourth pair is alpha: 80 gives 128/255 while the colour itself stays black.
  EXPECT_EQ(later->tint, Color(0, 0, 0, 128.0f / 255.0f));
  // An explicit null in the data is accepted for a reference and for a template, and leaves them
  // empty.
  EXPECT_EQ(later->target, nullptr);
  EXPECT_EQ(later->peer, nullptr);
  EXPECT_TRUE(later->spawn.empty());
  EXPECT_TRUE(later->route.empty());
  EXPECT_EQ(probe("Later/Child")->tint, Color(0.1f, 0.2f, 0.3f, 0.4f));

  // Fields and keys left out keep their defaults.
  Probe* plain = probe("Plain");
  // A Probe made outside any scene holds the defaults of the class, so these checks stay right
  // when a default is changed.
  const Probe fresh;
  EXPECT_EQ(plain->count, fresh.count);
  EXPECT_EQ(plain->label, fresh.label);
  EXPECT_EQ(plain->tint, fresh.tint);
  EXPECT_EQ(plain->target, nullptr);
  EXPECT_EQ(at("Plain")->tag(), "Untagged");
  EXPECT_TRUE(at("Plain")->activeSelf());
  EXPECT_EQ(at("Plain")->transform().localPosition(), Vec3(0));
  EXPECT_EQ(at("Plain")->transform().localScale(), Vec3(1));

  Object* placed = at("Placed");
  EXPECT_EQ(placed->tag(), "Player");
  EXPECT_FALSE(placed->activeSelf());
  EXPECT_EQ(placed->transform().localPosition(), Vec3(1, 2, 3));
  // A single number for scale sets all three axes, while "Rolled" below gives one for each.
  EXPECT_EQ(placed->transform().localScale(), Vec3(2));
  expectNear(placed->transform().forward(), Vec3(1, 0, 0), "heading 90 turns +Z towards +X");
  // Z first, then X: up goes to -X under Z and stays there under X (the other order gives +Z).
  Object* rolled = at("Rolled");
  expectNear(rolled->transform().up(), Vec3(-1, 0, 0), "up");
  // The turn about Z leaves +Z where it is, then the 90 degrees about X take it to -Y.
  expectNear(rolled->transform().forward(), Vec3(0, -1, 0), "forward");
  EXPECT_EQ(rolled->transform().localScale(), Vec3(1, 2, 3));
}

// The text form of each field (presets, scenarios) reads back what it writes, and rejects what
// does not fit.
TEST_F(SceneLoaderTest, FieldTextFormsRoundTripAndRejectMisfits) {
  world.writeTemplate("cone", R"({"object": {"name": "Cone"}})");
  world.writeScene("text", R"({"objects": [
    {"name": "Reader", "components": [{"type": "Probe",
      "flag": true, "count": -12, "big": 9007199254740992, "ratio": 0.1, "precise": 0.3, "label": "a b",
      "size": [1.5, -2], "offset": [1, 2, 3], "tint": "#FF800080", "target": "Later/Child", "peer": "Later",
      "spawn": "cone", "points": [[0, 0, 0], [1, 2.5, -3]], "route": ["Later", "Later/Child"]}]},
    {"name": "Later", "components": [{"type": "Probe"}], "children": [{"name": "Child"}]}
  ]})");
  ASSERT_TRUE(world.engine->loadScene("text"));
  const ComponentType* type = world.registry.find("Probe");
  // Finds the objects by path in the running scene. Unlike the errors of a file load, its messages
  // therefore don't end with "in this file".
  SceneRefResolver refs(world.scene(), world.registry);
  const Probe* reader = probe("Reader");
  Probe copy;
  // Walks the fields the type registered, so a field added to Probe is tested here without a
  // change to this loop.
  for (const FieldInfo& f : type->fields) {
    std::string text = f.getText(reader);
    // Writes the text into a second component that belongs to no object. Reading it back from
    // there shows that the text alone carries the value.
    ASSERT_NO_THROW(f.setText(&copy, text, refs)) << f.name << " = " << text;
    EXPECT_EQ(f.getText(&copy), text) << f.name;
  }
  // Equal texts would also come out if writing lost the same part of the value both times, so a
  // colour and a list of references are compared as values too.
  EXPECT_EQ(copy.tint, reader->tint);
  EXPECT_EQ(copy.route, reader->route);
  // The text is the short form that reads back to the same float, not the digits of the stored
  // value, which is slightly more than 0.1.
  EXPECT_EQ(type->field("ratio")->getText(reader), "0.1");

  struct Case {
    const char* field;
    const char* text;
    const char* error;  // "" when the text fits
  };
  // Covers forms that a looser number reader might let through: a fraction or hexadecimal for an
  // integer, 99999999999, which is above the int limit of 2147483647, and nan and infinities.
  // "#00FF0" is one digit short of a colour. An error is given only as far as the test needs it,
  // since it is searched for within the message.
  const Case cases[] = {
      {"flag", "yes", ""},
      {"flag", "maybe", "expected true or false, found \"maybe\""},
      {"count", "-7", ""},
      {"count", "1.5", "expected an integer, found \"1.5\""},
      {"count", "0x10", "expected an integer"},
      {"count", "99999999999", "expected an integer"},
      {"ratio", "abc", "expected a number, found \"abc\""},
      {"ratio", "nan", "expected a number"},
      {"ratio", "-inf", "expected a number"},
      {"precise", "1e300", ""},
      {"offset", "1, 2, 3", ""},
      {"offset", "1 2", "expected a list of 3 numbers, found \"1 2\""},
      {"offset", "1 inf 2", "expected a list of 3 numbers"},
      {"tint", "#00FF00", ""},
      {"tint", "#00FF0", "expected a list of 4 numbers or a colour"},
      {"target", "Nowhere", "no object \"Nowhere\""},
      {"peer", "Later/Child", "object \"Later/Child\" has no Probe component"},
      {"route", "Later,Ghost", "no object \"Ghost\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.text);
    // Stays empty when setText throws nothing, which is what the cases that fit expect.
    std::string error;
    try {
      type->field(c.field)->setText(&copy, c.text, refs);
    } catch (const FieldError& e) {
      error = e.what();
    }
    // A case with an error needs its text somewhere in the message. A case without one needs no
    // error at all, which a search could not tell, as an empty text is found in every string.
    if (*c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
  }
}

TEST_F(SceneLoaderTest, FieldsOfAPartAndEachElementOfItsArraySetTheirOwnMember) {
  // Row 1 is left out and the other two rows differ in length, so an element written to the wrong
  // index would show.
  world.writeScene("lamps", R"({"objects": [
    {"name": "Lamps", "components": [{"type": "LampProbe", "brightness": 3, "row_0": ["A"], "row_2": ["A", "A/B"]}]},
    {"name": "A", "children": [{"name": "B"}]}
  ]})");
  ASSERT_TRUE(world.engine->loadScene("lamps"));
  auto* lamps = at("Lamps")->getComponent<LampProbe>();
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(lamps->brightness, 3);
  EXPECT_EQ(lamps->rows[0], std::vector<Object*>{at("A")});
  EXPECT_TRUE(lamps->rows[1].empty());
  EXPECT_EQ(lamps->rows[2], (std::vector<Object*>{at("A"), at("A/B")}));
  // A list of references reads back as the paths of its objects, joined by commas.
  EXPECT_EQ(world.registry.find("LampProbe")->field("row_2")->getText(lamps), "A,A/B");

  // An element past the end is refused when the type registers, not when content names it.
  struct PastTheEnd : Lamps, Component {
    // The array has three elements, so 0 to 2 are valid and 3 is the first index past the end.
    static void describe(Describe<PastTheEnd>& d) { d.field("row_3", &Lamps::rows, 3); }
  };
  // Registering the type runs its describe(), so the bad index throws here, before any scene
  // mentions the type.
  EXPECT_THROW(world.registry.component<PastTheEnd>("PastTheEnd"), std::out_of_range);
}

TEST_F(SceneLoaderTest, BadFilesFailNamingEachProblem) {
  world.writeTemplate("cone", R"({"object": {"name": "Cone"}})");
  // Writing a broken template fails nothing by itself. The error appears when a scene in the list
  // below uses it.
  world.writeTemplate("bad_count", R"({"object": {"name": "T", "components": [{"type": "Probe", "count": "x"}]}})");
  world.writeTemplate("bad_json", R"({"object": {"name": "T",}})");
  const std::string fields = std::string("(fields: ") + kProbeFields + ")";
  // The message lists the keys of an object in alphabetical order, so a new key has to go into its
  // sorted place here.
  const std::string keys =
      "(keys: active, children, components, keepAcrossLoads, name, position, rotation, scale, tag, template)";
  struct Case {
    std::string name;
    std::string file;
    // Each of these must occur in the message. Broken templates give two: the line for the entry
    // that uses the template, and the problem inside the template's own file.
    std::vector<std::string> expected;
  };
  auto objects = [](const std::string& list) { return R"({"objects": [)" + list + "]}"; };
  // Puts one field into a Probe on a single object "A", so the expected messages for fields can
  // share the start held in inA.
  auto probeWith = [&](const std::string& field) {
    return objects(R"({"name": "A", "components": [{"type": "Probe", )" + field + "}]}");
  };
  const std::string inA = "object \"A\": component \"Probe\": ";
  const std::string vec4 = "expected a list of 4 numbers or a colour \"#RRGGBB\" / \"#RRGGBBAA\"";
  const std::vector<Case> cases = {
      {"unknown_type",
       objects(R"({"name": "A", "components": [{"type": "Nope"}]})"),
       {"object \"A\": unknown component type \"Nope\""}},
      {"unknown_field",
       objects(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "cont": 1}]}]})"),
       {"object \"A/B\": component \"Probe\": unknown field \"cont\" " + fields}},
      {"text_for_int", probeWith(R"("count": "abc")"), {inA + "field \"count\": expected an integer, found \"abc\""}},
      {"fraction_for_int", probeWith(R"("count": 1.5)"), {inA + "field \"count\": expected an integer, found 1.5"}},
      {"int_too_big", probeWith(R"("count": 2147483648)"), {inA + "field \"count\": expected an integer, found "}},
      {"int64_too_big",
       probeWith(R"("big": 9223372036854775808)"),
       {inA + "field \"big\": expected an integer, found "}},
      {"vec4_of_three", probeWith(R"("tint": [1, 2, 3])"), {inA + "field \"tint\": " + vec4 + ", found [1, 2, 3]"}},
      {"bad_colour", probeWith(R"("tint": "#12345G")"), {inA + "field \"tint\": " + vec4 + ", found \"#12345G\""}},
      {"float_too_big", probeWith(R"("ratio": 1e39)"), {inA + "field \"ratio\": expected a number, found 1e+39"}},
      {"vec_item_too_big",
       probeWith(R"("offset": [0, -1e39, 0])"),
       {inA + "field \"offset\": expected a list of 3 numbers, found [0, -1e+39, 0]"}},
      {"number_for_bool", probeWith(R"("flag": 1)"), {inA + "field \"flag\": expected true or false, found 1"}},
      {"object_for_text",
       probeWith(R"("label": {"en": "x"})"),
       {inA + "field \"label\": expected a text, found an object {...}"}},
      {"missing_object",
       probeWith(R"("target": "A/Nowhere")"),
       {inA + "field \"target\": no object \"A/Nowhere\" in this file"}},
      {"no_such_component",
       objects(R"({"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"})"),
       {inA + "field \"peer\": object \"B\" has no Probe component"}},
      {"list_item",
       probeWith(R"("route": ["A", "Ghost"])"),
       {inA + "field \"route\": item 1: no object \"Ghost\" in this file"}},
      {"missing_template_field",
       probeWith(R"("spawn": "ghost")"),
       {inA + "field \"spawn\": no template \"ghost\" (looked for " + templatePath("ghost") + ")"}},
      {"template_outside_folder",
       probeWith(R"("spawn": "../cone")"),
       {inA + "field \"spawn\": no template \"../cone\""}},
      {"missing_template_entry",
       objects(R"({"template": "ghost", "name": "G"})"),
       {"object \"G\": template \"ghost\": no template \"ghost\" (looked for " + templatePath("ghost") + ")"}},
      {"template_with_bad_field",
       objects(R"({"template": "bad_count", "name": "Car"})"),
       {"object \"Car\": template \"bad_count\": can't load template \"bad_count\" (" + templatePath("bad_count") +
            "):",
        "object \"T\": component \"Probe\": field \"count\": expected an integer, found \"x\""}},
      {"template_bad_json",
       objects(R"({"template": "bad_json"})"),
       {"template \"bad_json\": can't load template \"bad_json\" (" + templatePath("bad_json") + "):",
        templatePath("bad_json") + ":1:25: not valid JSON: syntax error"}},
      {"unknown_object_key",
       objects(R"({"name": "A", "postion": [1, 2, 3]})"),
       {"object \"A\": unknown key \"postion\" " + keys}},
      {"missing_name",
       objects(R"({"name": "A", "children": [{"name": "B"}, {"tag": "x"}]})"),
       {"object #2 under \"A\": \"name\": missing"}},
      {"name_not_text",
       objects(R"({"template": "cone", "name": 5})"),
       {"object #1: \"name\": expected a text, found a number"}},
      {"short_position",
       objects(R"({"name": "A", "position": [1, 2]})"),
       {"object \"A\": \"position\": expected a list of 3 numbers, found [1, 2]"}},
      {"bad_active",
       objects(R"({"name": "A", "active": "no"})"),
       {"object \"A\": \"active\": expected true or false, found a text"}},
      {"kept_child",
       objects(R"({"name": "A", "children": [{"name": "B", "keepAcrossLoads": true}]})"),
       {"object \"A/B\": \"keepAcrossLoads\": only a top-level object of a scene may set it"}},
      {"component_not_object",
       objects(R"({"name": "A", "components": ["Probe"]})"),
       {"object \"A\": a component must be an object {\"type\": \"Name\", fields...}"}},
      {"not_a_scene", R"({"object": {"name": "A"}})", {"a scene file is an object {\"objects\": [...]}"}},
      {"number_overflow",
       objects(R"({"name": "A", "position": [0, 1e400, 0]})"),
       {scenePath("number_overflow") + ": not valid JSON: number overflow parsing '1e400'"}},
      {"syntax",
       "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\",}\n]}",
       {scenePath("syntax") + ":3:16: not valid JSON: syntax error"}},
      {"too_big",
       objects("") + std::string(kContentFileLimit, ' '),
       {"can't read " + scenePath("too_big") + ": it is " + std::to_string(kContentFileLimit + objects("").size()) +
        " bytes, over the limit of " + std::to_string(kContentFileLimit) + " bytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name of the case is also the name of its scene file, so names must be unique and valid
    // as scene names.
    world.writeScene(c.name, c.file);
    std::string message = loadError(c.name);
    // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
    // message begins with this heading.
    EXPECT_EQ(message.rfind("can't load scene \"" + c.name + "\" (" + scenePath(c.name) + "):\n", 0), 0u) << message;
    // Searches for parts, because the message may hold more than a case lists, such as the rest of
    // a number or the path of a nested file.
    for (const std::string& e : c.expected) EXPECT_NE(message.find(e), std::string::npos) << message;
  }
}

TEST_F(SceneLoaderTest, OneFileWithSeveralProblemsReportsThemAll) {
  // The problems are spread over separate objects, over two fields of one component and over two
  // components of one object, so stopping early at any of these levels would lose an expected
  // line.
  world.writeScene("many", R"({"objects": [
    {"name": "A", "colour": "red", "components": [{"type": "Probe", "count": "x", "tint": [1, 2, 3]}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Nope"}, {"type": "Probe", "target": "Z"}]}]},
    {"template": "ghost"},
    {"tag": "nameless"}
  ]})");
  std::vector<std::string> got = lines(loadError("many"));
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "can't load scene \"many\" (" + scenePath("many") + "):");
  // The heading is checked on its own and taken out, since sorting would mix it with the problems.
  got.erase(got.begin());
  std::vector<std::string> expected = {
      "  object \"A\": unknown key \"colour\" (keys: active, children, components, keepAcrossLoads, name, position, "
      "rotation, scale, tag, template)",
      "  object \"A\": component \"Probe\": field \"count\": expected an integer, found \"x\"",
      "  object \"A\": component \"Probe\": field \"tint\": expected a list of 4 numbers or a colour \"#RRGGBB\" / "
      "\"#RRGGBBAA\", found [1, 2, 3]",
      "  object \"B/C\": unknown component type \"Nope\"",
      "  object \"B/C\": component \"Probe\": field \"target\": no object \"Z\" in this file",
      "  object #3: template \"ghost\": no template \"ghost\" (looked for " + templatePath("ghost") + ")",
      "  object #4: \"name\": missing (needed unless \"template\" is given)",
  };
  // Both lists are sorted because the order in which problems are reported is not part of this
  // test. Comparing whole lists still catches one that is missing, extra or reported twice.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

TEST_F(SceneLoaderTest, FailedLoadKeepsTheCurrentSceneAndLogs) {
  world.writeScene("good", R"({"objects": [{"name": "Keeper", "components": [{"type": "Probe"}]}]})");
  // The valid object comes before the broken one, so a loader that added objects to the world as
  // it read them would leave "New" behind.
  world.writeScene("bad", R"({"objects": [
    {"name": "New", "components": [{"type": "Probe"}]},
    {"name": "Broken", "components": [{"type": "Probe", "cont": 1}]}]})");
  ASSERT_TRUE(world.engine->loadScene("good"));
  ASSERT_EQ(Probe::createdCount, 1);
  // Kept as a pointer to prove later that the scene is the same one and was not built again.
  Probe* keeper = probe("Keeper");

  // Three different ways to fail: a file with bad content, a file that isn't there, and a name
  // refused for leaving the scenes folder although "good" itself exists. The messages are compared
  // from their start, so the list of fields after "cont" is left out.
  const std::vector<std::pair<std::string, std::string>> failures = {
      {"bad", "can't load scene \"bad\" (" + scenePath("bad") +
                  "):\n  object \"Broken\": component \"Probe\": unknown field \"cont\""},
      {"absent", "no scene \"absent\" (looked for " + scenePath("absent") + ")"},
      {"../good", "bad scene name \"../good\""},
  };
  for (const auto& [name, message] : failures) {
    SCOPED_TRACE(name);
    std::size_t cursor = world.log.writtenCount();
    EXPECT_FALSE(world.engine->loadScene(name));
    std::vector<std::string> errors = errorsSince(cursor);
    // One failed load gives one error in the log, even if that error has several lines.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(message, 0), 0u) << errors[0];
    EXPECT_EQ(world.scene().name(), "good");
    // The same address means the old component is still in place.
    EXPECT_EQ(probe("Keeper"), keeper);
    EXPECT_EQ(at("New"), nullptr);
  }
  EXPECT_EQ(Probe::createdCount, 1) << "nothing of a broken file runs a handler";
  EXPECT_EQ(Probe::destroyedCount, 0);
  // Runs a frame after the failures to see that the old scene goes on working.
  world.frames(1);
  EXPECT_TRUE(keeper->isActiveAndEnabled());
}

TEST_F(SceneLoaderTest, TemplateInASceneTakesOverridesAndAdditions) {
  // The template refers to itself by the name of its own root, "Car", although the scene below
  // renames one copy and places the other under "Lift".
  world.writeTemplate("car", R"({"object": {"name": "Car", "tag": "Vehicle", "position": [5, 0, 5],
    "rotation": [0, 45, 0], "scale": 2,
    "components": [{"type": "Probe", "label": "body", "target": "Car/Wheel", "peer": "Car", "count": 1}],
    "children": [{"name": "Wheel", "position": [1, 0, 0]}]}})");
  // The first entry overrides the name, tag, position and active state, and adds a component and a
  // child. The second overrides nothing, so the two copies can be told apart.
  world.writeScene("garage", R"({"objects": [
    {"template": "car", "name": "Car_0", "tag": "Player", "position": [0, 0, 10], "active": false,
     "components": [{"type": "Probe", "label": "extra", "target": "Car_0/Wheel"}],
     "children": [{"name": "Spoiler"}]},
    {"name": "Lift", "children": [{"template": "car"}]}
  ]})");
  ASSERT_TRUE(world.engine->loadScene("garage")) << world.log.lines().back().text;

  Object* car = at("Car_0");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(at("Car"), nullptr) << "the name was overridden";
  EXPECT_EQ(car->tag(), "Player");
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().localPosition(), Vec3(0, 0, 10));
  EXPECT_NEAR(car->transform().localEulerAngles().y, 45.0f, 1e-3f) << "not overridden: the template's";
  EXPECT_EQ(car->transform().localScale(), Vec3(2));
  // The children of the template come first, and those the scene adds follow.
  ASSERT_EQ(car->children().size(), 2u);
  EXPECT_EQ(car->children()[0]->name(), "Wheel");
  EXPECT_EQ(car->children()[1]->name(), "Spoiler");
  std::vector<Probe*> probes = car->getComponents<Probe>();
  // A component listed next to a template is added even if the template has one of the same type.
  // It does not change the fields of the existing one, so there are two Probes.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->label, "body");
  EXPECT_EQ(probes[1]->label, "extra");
  // The template's own paths start at its root's name in the template file.
  EXPECT_EQ(probes[0]->target, at("Car_0/Wheel"));
  // "Car" means the root of this copy whatever it is called in the scene, and its first Probe is
  // the one from the template.
  EXPECT_EQ(probes[0]->peer, probes[0]);
  // This component is written in the scene file, so its path uses the name given there, Car_0.
  EXPECT_EQ(probes[1]->target, at("Car_0/Wheel"));

  // Without overrides: the template's own values, and references to its own copy.
  Object* lifted = at("Lift/Car");
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->tag(), "Vehicle");
  EXPECT_EQ(lifted->transform().localPosition(), Vec3(5, 0, 5));
  // Both copies were built from the same path "Car/Wheel", yet each has to point at its own wheel.
  EXPECT_EQ(lifted->getComponent<Probe>()->target, at("Lift/Car/Wheel"));
  EXPECT_TRUE(lifted->getComponent<Probe>()->isActiveAndEnabled());
}

TEST_F(SceneLoaderTest, TemplateInASceneCanPointAtObjectsOfThatScene) {
  // Only "Arrow" is inside the template. "Finish" and "Track/Gate" have to be found in the scene
  // that uses it.
  world.writeTemplate("arrow", R"({"object": {"name": "Arrow",
    "components": [{"type": "Probe", "target": "Finish", "route": ["Arrow", "Track/Gate"]}]}})");
  // The template entry comes first and sits under "Hud", so its references reach objects further
  // down the file and outside its own parent.
  world.writeScene("level", R"({"objects": [
    {"name": "Hud", "children": [{"template": "arrow"}]},
    {"name": "Track", "children": [{"name": "Gate"}]},
    {"name": "Finish"}
  ]})");
  // Loading the same scene again (a restart) must point at the new objects, not the old ones.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(world.engine->loadScene("level")) << world.log.lines().back().text;
    Probe* p = probe("Hud/Arrow");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target, at("Finish"));
    // The created handler already sees the target, although it lies outside the template.
    EXPECT_EQ(p->targetWhenCreated, at("Finish"));
    // One list mixes both kinds: the first path is the template's own root, now at Hud/Arrow, and
    // the second belongs to the scene.
    EXPECT_EQ(p->route, (std::vector<Object*>{at("Hud/Arrow"), at("Track/Gate")}));
  }
}

// The scene being left is gone once the new one is in: only what is kept across loads may be
// pointed at, also from a template built into the new scene.
TEST_F(SceneLoaderTest, SceneFilePointsOnlyAtObjectsKeptAcrossLoads) {
  world.writeTemplate("sign_arrow",
                      R"({"object": {"name": "Arrow", "components": [{"type": "Probe", "target": "Sign"}]}})");
  world.writeTemplate("tuner",
                      R"({"object": {"name": "Tuner", "components": [{"type": "Probe", "target": "Music/Track"}]}})");
  // "Music" is kept and "Sign" is not. That difference decides which of the later scenes can load.
  world.writeScene("hub", R"({"objects": [
    {"name": "Music", "keepAcrossLoads": true, "children": [{"name": "Track"}]}, {"name": "Sign"}]})");
  world.writeScene("stale", R"({"objects": [{"name": "Radio", "components": [{"type": "Probe", "target": "Sign"}]}]})");
  world.writeScene("stale_template", R"({"objects": [{"template": "sign_arrow"}]})");
  world.writeScene("next", R"({"objects": [
    {"name": "Radio", "components": [{"type": "Probe", "target": "Music/Track"}]}, {"template": "tuner"}]})");
  // This has to be the running scene for the loads that follow, as they are tested against the
  // objects it holds.
  ASSERT_TRUE(world.engine->loadScene("hub"));
  // "Sign" does exist in the running scene at this point, but it would be gone after the change,
  // so it counts as missing, whether the scene file or a template names it.
  for (const char* name : {"stale", "stale_template"})
    EXPECT_NE(loadError(name).find("field \"target\": no object \"Sign\" in this file"), std::string::npos) << name;
  ASSERT_TRUE(world.engine->loadScene("next")) << world.log.lines().back().text;
  // A child goes along with its kept parent: "Track" doesn't set the key itself, yet it is still
  // there and can be pointed at.
  EXPECT_NE(at("Music/Track"), nullptr);
  EXPECT_EQ(probe("Radio")->target, at("Music/Track"));
  EXPECT_EQ(probe("Tuner")->target, at("Music/Track"));
}

TEST_F(SceneLoaderTest, TemplateThatContainsItselfIsReported) {
  // Naming itself twice would double the entries at each level if nesting were not stopped.
  world.writeTemplate("loop", R"({"object": {"name": "L", "children": [{"template": "loop"}, {"template": "loop"}]}})");
  world.writeTemplate("ping", R"({"object": {"name": "P", "children": [{"template": "pong"}]}})");
  // Here the root of the template is itself a template entry, so the circle also runs through a
  // root and not only through children.
  world.writeTemplate("pong", R"({"object": {"template": "ping"}})");
  world.writeScene("loops", R"({"objects": [{"template": "loop"}]})");
  world.writeScene("pingpong", R"({"objects": [{"name": "Table", "children": [{"template": "ping"}]}]})");

  std::string loop = loadError("loops");
  EXPECT_NE(loop.find("object #1 under \"L\": template \"loop\" contains itself (loop > loop)"), std::string::npos)
      << loop;
  // The two entries in "loop" may each add a line, but the count must not grow with the depth.
  EXPECT_LT(lines(loop).size(), 6u) << "reported once per entry, not once per level of nesting";
  std::string pingPong = loadError("pingpong");
  // The message shows the whole way round, from the template first entered to the point where it
  // comes up again.
  EXPECT_NE(pingPong.find("template \"ping\" contains itself (ping > pong > ping)"), std::string::npos) << pingPong;

  ASSERT_TRUE(world.engine->loadScene("empty"));
  std::size_t cursor = world.log.writtenCount();
  // Creating from code meets the same check as loading a scene, but reports through a null result
  // and one logged error.
  EXPECT_EQ(world.scene().instantiate(Template{"loop"}), nullptr);
  ASSERT_EQ(errorsSince(cursor).size(), 1u);
  EXPECT_NE(errorsSince(cursor)[0].find("contains itself"), std::string::npos);
  // Nothing that was built before the circle was found may stay in the scene.
  EXPECT_TRUE(world.scene().roots().empty());
}

TEST_F(SceneLoaderTest, ValidNameAcceptsOnlyNamesInsideTheContentFolder) {
  // Letters of either case, digits, underscore and hyphen are accepted, with single slashes
  // between the parts.
  for (const char* good : {"start", "level_1", "maps/park-2", "A/b/C9"})
    EXPECT_TRUE(SceneLoader::validName(good)) << good;
  // Any dot is refused, not only "..", and so are empty parts: a slash at the start, at the end or
  // doubled. Backslashes, spaces and letters outside ASCII are refused as well.
  for (const char* bad : {"", "../x", "a/../b", "..", "/abs", "a//b", "a/", "a.b", "a b", "a\\b", "ü"})
    EXPECT_FALSE(SceneLoader::validName(bad)) << bad;
}

TEST_F(SceneLoaderTest, InstantiatingAMissingOrBrokenTemplateLogsAndReturnsNull) {
  world.writeTemplate("broken", R"({"object": {"name": "B", "components": [{"type": "Probe", "count": "x"}]}})");
  // This is valid JSON but has the shape of a scene, with "objects" in place of "object".
  world.writeTemplate("not_a_template", R"({"objects": []})");
  world.writeTemplate("arrow",
                      R"({"object": {"name": "Arrow", "components": [{"type": "Probe", "target": "Finish"}]}})");
  // The scene has a single object, so anything left by a failed template would show in the number
  // of roots.
  world.writeScene("level", R"({"objects": [{"name": "Finish"}]})");
  ASSERT_TRUE(world.engine->loadScene("level"));

  // An empty Template gets a message of its own, as there is no name to look for. "../level" is
  // refused like any other name that isn't there.
  const std::vector<std::pair<Template, std::string>> failures = {
      {Template{"ghost"}, "no template \"ghost\" (looked for " + templatePath("ghost") + ")"},
      {Template{"../level"}, "no template \"../level\""},
      {Template{}, "no template given"},
      {Template{"broken"}, "can't load template \"broken\" (" + templatePath("broken") +
                               "):\n  object \"B\": component \"Probe\": field \"count\": expected an integer"},
      {Template{"not_a_template"}, "a template file is an object {\"object\": {...}}"},
  };
  for (const auto& [t, message] : failures) {
    SCOPED_TRACE(t.name);
    std::size_t cursor = world.log.writtenCount();
    EXPECT_EQ(world.scene().instantiate(t), nullptr);
    std::vector<std::string> errors = errorsSince(cursor);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
  EXPECT_EQ(world.scene().roots().size(), 1u);
  // No created handler may have run for the parts of "broken" either.
  EXPECT_EQ(Probe::createdCount, 0);

  // A template built into the running scene may point at its objects.
  Object* arrow = world.scene().instantiate(Template{"arrow"}, Vec3(1, 2, 3), headingRotation(90));
  ASSERT_NE(arrow, nullptr);
  expectNear(arrow->transform().position(), Vec3(1, 2, 3), "position");
  // A heading of 90 degrees turns +Z to +X, so the rotation passed in was applied to the root.
  expectNear(arrow->transform().forward(), Vec3(1, 0, 0), "forward");
  // The target was set before the created handler ran, as it is when a whole scene loads.
  EXPECT_EQ(arrow->getComponent<Probe>()->targetWhenCreated, at("Finish"));
}

TEST_F(SceneLoaderTest, PresetsApplyToComponentsCreatedLaterAndOverrideData) {
  world.writeTemplate("arrow", R"({"object": {"name": "Arrow", "components": [{"type": "Probe", "count": 3}]}})");
  world.writeScene("before", R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "count": 3}]}]})");
  // The file sets count and target to values that differ from the presets coming next, and sets a
  // label that no preset touches.
  world.writeScene("after", R"({"objects": [
    {"name": "New", "components": [{"type": "Probe", "count": 3, "label": "kept", "target": "New"}]},
    {"name": "Finish"}]})");
  // Has no "Finish", so the preset for target can't be resolved in this file.
  world.writeScene("unresolved", R"({"objects": [{"name": "X", "components": [{"type": "Probe"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("before"));

  // Preset values are given as text and read the way setText reads them, so this 7 becomes an int.
  world.registry.addPreset("Probe", "count", "7");
  world.registry.addPreset("Probe", "target", "Finish");  // resolved in each file as it loads
  EXPECT_EQ(probe("Old")->count, 3) << "components that exist already keep their values";

  ASSERT_TRUE(world.engine->loadScene("after")) << world.log.lines().back().text;
  Probe* p = probe("New");
  EXPECT_EQ(p->count, 7) << "a preset overrides the file";
  EXPECT_EQ(p->countWhenCreated, 7) << "presets apply before created";
  EXPECT_EQ(p->label, "kept");
  EXPECT_EQ(p->target, at("Finish"));
  EXPECT_EQ(p->targetWhenCreated, at("Finish"));
  // The template says 3. Presets win over templates created from code too, and before the handler
  // runs.
  EXPECT_EQ(world.scene().instantiate(Template{"arrow"})->getComponent<Probe>()->countWhenCreated, 7);
  // A component added straight from code has no data at all and still gets the presets.
  EXPECT_EQ(at("Finish")->addComponent<Probe>()->countWhenCreated, 7);

  // Gives the text of the error, or an empty string if the preset was taken. The errors come from
  // addPreset itself, so a wrong type, field or number is known before any scene loads.
  auto presetError = [&](const char* type, const char* field, const char* value) {
    try {
      world.registry.addPreset(type, field, value);
    } catch (const FieldError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(presetError("Nope", "count", "1"), "unknown component type \"Nope\"");
  EXPECT_EQ(presetError("Probe", "cont", "1"),
            std::string("component \"Probe\" has no field \"cont\" (fields: ") + kProbeFields + ")");
  // A plain value is checked against the type of its field at once. A reference can't be: "Finish"
  // was accepted above while the running scene had no such object.
  EXPECT_EQ(presetError("Probe", "count", "abc"), "expected an integer, found \"abc\"");

  // "Finish" is in the running scene but not in this file, and not kept across loads.
  EXPECT_NE(
      loadError("unresolved").find("object \"X\": component \"Probe\": preset: no object \"Finish\" in this file"),
      std::string::npos);
}

}  // namespace
}  // namespace bay::test
