// The scenario language: how lines split into words, which lines are refused before anything
// runs, and what each command does to the running game.
#include "engine/automation/script_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "engine/net/curl_web.h"
#include "engine/store/sqlite_store.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/object.h"
#include "platform/web.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// A stand-in for a game component: fields, statics, operations with and without an argument,
// and what it saw of input, time and random numbers.
class Probe : public Component {
public:
  // Statics outlive the world each test builds, so ScriptTest::SetUp puts laps and mode back to
  // these values. Without that, a test that sets laps to 3 would leak it into the next test in the
  // same process.
  static inline int laps = 0;
  static inline std::string mode = "day";

  std::string label = "?";
  int count = 0;
  bool armed = false;
  Vec3 offset{0.0f};
  Object* target = nullptr;
  // Copy of label taken in onCreated. Comparing the two shows whether a value was in place before
  // the created handler ran or arrived after it.
  std::string createdLabel;
  // Starts at -1, which lies outside the 0 to 9 that Roll draws from the seeded generator, so a
  // probe that has not rolled can't be mistaken for one that has.
  int rolled = -1;
  // Not listed in describe, so scenario lines can't name it. Tests read it directly through
  // ScriptTest::probe, as they do tilt, touches, lastFrameTime and fetched.
  int pings = 0;
  int returnPresses = 0;
  bool returnHeld = false;
  Vec3 tilt{0.0f};
  std::vector<Touch> touches;
  // Starts negative so that a frame of no time, which stores 0, can be told from no frame at all.
  // The test of waiting for downloads relies on this.
  float lastFrameTime = -1.0f;
  // Handle of the latest Fetch, kept so that a test can ask whether the transfer is done and what
  // it returned. A second Fetch replaces it.
  DownloadHandle fetched;

  // The names given here are the ones scenario lines use after "Probe.". Order matters as well:
  // the message for an unknown field lists them as registered, and a test expects that list to
  // begin with "label, count".
  static void describe(Describe<Probe>& d) {
    d.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("armed", &Probe::armed)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("createdLabel", &Probe::createdLabel)
        .field("rolled", &Probe::rolled)
        .field("returnPresses", &Probe::returnPresses)
        .field("returnHeld", &Probe::returnHeld)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("Roll", &Probe::Roll)
        .op("Open", &Probe::Open)
        .op("Fetch", &Probe::Fetch)
        .staticField("laps", &Probe::laps)
        .staticField("mode", &Probe::mode)
        .staticProperty<int>(
            "lapsLeft", [] { return 10 - laps; },
            [](int left) {
              // Thrown before laps is assigned, so a refused value leaves it as it was. The runner
              // puts the property's name in front of this text in its message. For an accepted
              // value, lapsLeft 4 gives laps = 10 - 4 = 6, and reading it back gives 10 - 6 = 4.
              if (left < 0) throw FieldError("no fewer than 0 laps left");
              laps = 10 - left;
            });
  }

  // Leaves two traces: a count for checks from C++ and a log line such as "ping car" for expect
  // log. The label in the line tells which probe was reached, so the log tests relabel probes to
  // get lines that are new.
  void Ping() {
    ++pings;
    log().info("ping " + label);
  }
  void Add(int n) { count += n; }
  // The upper bound is exclusive, so a seeded draw is 0 to 9. A value queued by the random command
  // comes back as it was given, even outside that range: -40 arrives as -40.
  void Roll() { rolled = random().range(0, 10); }
  void Open(std::string url) { services().links->open(url); }
  void Fetch(std::string url) { fetched = services().web->get(url, {}); }

  void onCreated() override { createdLabel = label; }
  void onFrame() override {
    // keyDown is true just in the frame the key goes down, while key stays true as long as it is
    // held. Holding Return for two frames therefore adds 1 to returnPresses and leaves returnHeld
    // true.
    if (input().keyDown(Key::Return)) ++returnPresses;
    returnHeld = input().key(Key::Return);
    tilt = input().acceleration();
    touches = input().touches();
    lastFrameTime = time().frameTime();
  }
};

// Statics of a class that is not a component. The drive mode is one value, seen as one flag per
// mode, as the menu keeps its modes.
struct Tuning {
  static inline float difficulty = 1.0f;
  static inline std::string plate;
  enum class Drive { None, Park, Career };
  // Holds at most one mode at a time. The properties "park" and "career" are two views of this one
  // value, so turning one on turns the other off without any code for it.
  static inline Drive drive = Drive::None;
};

// Handed to TestWorld to fill its registry. Tuning is registered by its statics alone, with no
// component type behind it, which is why an unknown name under it is reported as a missing static
// and not as a missing field.
void registerProbe(Registry& r) {
  r.component<Probe>("Probe");
  r.staticField("Tuning", "difficulty", &Tuning::difficulty);
  r.staticField("Tuning", "plate", &Tuning::plate);
  // The lambdas run long after this loop has ended, so each copies its mode with mode = mode. A
  // capture by reference would dangle, and C++17 does not allow a structured binding to be
  // captured by plain name.
  for (auto [name, mode] : {std::pair{"park", Tuning::Drive::Park}, std::pair{"career", Tuning::Drive::Career}})
    r.staticProperty<bool>(
        "Tuning", name, [mode = mode] { return Tuning::drive == mode; },
        [mode = mode](bool on) {
          // Switching a mode off clears the drive only if that mode is the current one. With Park
          // on, "career off" finds drive == Park, not Career, and leaves it alone; an
          // unconditional reset would switch Park off.
          if (on)
            Tuning::drive = mode;
          else if (Tuning::drive == mode)
            Tuning::drive = Tuning::Drive::None;
        });
}

// Ghost is inactive and comes first, so "the first active Probe" is Car's.
constexpr const char* kYard = R"({"objects": [
  {"name": "Ghost", "active": false, "components": [{"type": "Probe", "label": "ghost"}],
   "children": [{"name": "Eye"}]},
  {"name": "Car", "position": [0, 0.5, 0], "rotation": [0, 30, 0],
   "components": [{"type": "Probe", "label": "car"}],
   "children": [{"name": "Trailer", "position": [0, 0, -4], "components": [{"type": "Probe", "label": "trailer"}]}]},
  {"name": "Van", "position": [5, 1, 5], "rotation": [0, -45, 0], "components": [{"type": "Probe", "label": "van"}]},
  {"name": "Cone", "position": [2, 0, 8]}
]})";

// Brings a yaw into 0 to 360, so a test can compare with one number whichever sign the engine
// reports: -45 becomes 315, and 30 becomes 390 and then 30 again. Adding a single turn is enough
// for angles down to -360.
float heading(const Object& o) { return std::fmod(o.transform().eulerAngles().y + 360.0f, 360.0f); }

// Each test gets a new fixture and so a new world, with the yard scene loaded before its body
// starts. All scripts a test passes to run() act on that same world, so what one script changes is
// still there for the next.
class ScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    Probe::laps = 0;
    Probe::mode = "day";
    Tuning::difficulty = 1.0f;
    Tuning::plate.clear();
    Tuning::drive = Tuning::Drive::None;
    world.writeScene("yard", kYard);
    // Written but not loaded: scripts switch to it with "load lot". Fresh leaves its label to the
    // default and Painted sets one, so a preset can be checked both where the file is silent and
    // where it disagrees.
    world.writeScene("lot", R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe"}]},
      {"name": "Painted", "components": [{"type": "Probe", "label": "painted"}]}]})");
    ASSERT_TRUE(world.engine->loadScene("yard"));
  }

  // Makes a new runner for each script, so the frame time and the place reached in the log start
  // over, while the world carries on. Both streams are emptied first, so a check of out or err
  // sees just the latest run and must come before the next one. Tests that need one runner across
  // scripts make their own.
  ScriptRunner::Result run(const std::string& source) {
    out.str("");
    err.str("");
    ScriptRunner runner(*world.engine, out, err);
    return runner.run(source, "test.scn");
  }
  // Finds inactive objects too, so tests can look at Ghost to prove that nothing reached it. The
  // path must exist. EXPECT_NE is used because gtest's fatal assertions can't stand in a function
  // that returns a value.
  Object& object(const std::string& path) {
    Object* o = world.scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Probe& probe(const std::string& path) { return *object(path).getComponent<Probe>(); }

  TestWorld world{registerProbe};
  std::ostringstream out, err;
};

// A macro and not a helper function, so that gtest reports the line of the calling test. The
// message is built after run() has returned and only on a mismatch, so err already holds the
// runner's own explanation.
#define EXPECT_PASSES(source) EXPECT_EQ(run(source), ScriptRunner::Passed) << err.str()

// --- Words ------------------------------------------------------------------------------------

TEST(ScriptTokenizer, SplitsWordsAndKeepsQuotedTextWhole) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // A quote does not start or end a word, it only protects what is inside: pre"quoted part"post
  // stays one word. The byte-order mark is a literal of its own because the f of "frames" is a hex
  // digit and would be read as part of the \xBF escape.
  const Case cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  key\tdown   Return  ", {"key", "down", "Return"}},
      {R"(set Tuning.plate "B 12 345")", {"set", "Tuning.plate", "B 12 345"}},
      {R"(expect log "he said \"park\"")", {"expect", "log", "he said \"park\""}},
      {R"(expect log "back\\slash")", {"expect", "log", "back\\slash"}},
      {R"(expect log "a\nb")", {"expect", "log", "a\\nb"}},  // only \" and \\ are escapes
      {R"(set Tuning.plate "")", {"set", "Tuning.plate", ""}},
      {R"(say pre"quoted part"post)", {"say", "prequoted partpost"}},
      {"frames 2 # then look", {"frames", "2"}},
      {R"(expect log "# not a comment")", {"expect", "log", "# not a comment"}},
      {"tap Lane#2", {"tap", "Lane#2"}},  // # inside a word is part of it
      {"frames 3\r", {"frames", "3"}},
      {"\xEF\xBB\xBF"
       "frames 4",
       {"frames", "4"}},  // an editor's byte-order mark
  };
  for (const Case& c : cases) {
    auto lines = tokenizeScript(c.line, "t.scn");
    // Must be fatal: the next statement reads lines[0], which does not exist if the tokenizer
    // returned nothing.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].words, c.words) << c.line;
  }
}

TEST(ScriptTokenizer, SkipsBlankAndCommentLinesButKeepsLineNumbers) {
  auto lines = tokenizeScript("# setup\n\n   \n\t# indented comment\nframes 1\n\nload lot  # go\n", "t.scn");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 5);
  EXPECT_EQ(lines[0].text, "frames 1");
  EXPECT_EQ(lines[1].number, 7);
  EXPECT_EQ(lines[1].text, "load lot  # go");  // as written, for messages
  EXPECT_TRUE(tokenizeScript("", "t.scn").empty());
  EXPECT_TRUE(tokenizeScript("# only a comment", "t.scn").empty());
}

TEST(ScriptTokenizer, UnterminatedQuoteNamesFileAndLine) {
  // Caught by hand because EXPECT_THROW does not show the message, and the message is what is
  // tested: file, line number and the text of the line without its newline. FAIL covers the case
  // where nothing is thrown.
  try {
    tokenizeScript("frames 1\nexpect log \"no end\n", "drive.scn");
    FAIL() << "no error";
  } catch (const ScriptSyntaxError& e) {
    EXPECT_EQ(std::string(e.what()), "drive.scn:2: unterminated quoted string: expect log \"no end");
  }
  // An escaped quote does not close the string.
  EXPECT_THROW(tokenizeScript(R"(expect log "open \")", "t.scn"), ScriptSyntaxError);
}

// --- Lines that do not parse --------------------------------------------------------------------

TEST_F(ScriptTest, LinesThatDoNotParseAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* why;  // part of the message
  };
  // These mistakes can be found from the line and the registry alone: word counts, numbers, key
  // names and the names of classes, fields and operations. A value of the wrong type for a field,
  // such as "set Probe.count many", is not among them; it parses and fails when its line runs.
  const Case cases[] = {
      {"fly Car", "unknown command \"fly\""},
      {"frames", "expected frames N"},
      {"frames 1 2", "expected frames N"},
      {"frames ten", "expected a number as argument 1"},
      {"frames 1.5", "whole number"},
      {"frames -1", "negative"},
      {"seconds inf", "expected a number"},
      {"dt -0.1", "negative"},
      {"dt 1/60", "expected a number"},
      {"dt 1e308", "expected a number as argument 1"},              // a float would take it as infinity
      {"dt 1e-300", "a frame time under 1e-6 s is no frame time"},  // a float would take it as 0
      {"dt 9e-7", "a frame time under 1e-6 s is no frame time"},
      {"load ../secrets", "bad scene name"},
      {"tap", "expected tap|press|release OBJECT"},
      {"touch 0 hover 10 10", "PHASE is began, moved, stationary, ended or canceled"},
      {"touch 1.5 began 10 10", "FINGER is a whole number"},
      {"touch 0 began 10", "expected touch FINGER PHASE X Y"},
      {"touch 0 began 10 up", "expected a number as argument 4"},
      {"key down Hyperdrive", "unknown key \"Hyperdrive\""},
      {"key push Return", "expected key down KEY or key up KEY"},
      {"tilt 0 x 0", "expected a number as argument 2"},
      {"call Probe.Honk", "no registered operation \"Probe.Honk\""},
      {"call Car Probe.Honk", "no registered operation \"Probe.Honk\""},
      {"call Probe.Ping now", "Probe.Ping takes no argument"},
      {"call Car Probe.Add", "Probe.Add expects an argument: an integer"},
      {"call Car Probe.Add 1 2", "expected call [OBJECT] COMPONENT.OP [ARG]"},
      {"move Car 1 2", "expected move OBJECT X Y Z [HEADING]"},
      {"move Car 1 2 three", "expected a number as argument 4"},
      {"velocity Car 1 0", "expected velocity OBJECT X Y Z"},
      {"set Nope.x 1", "no class \"Nope\" with statics or fields"},
      {"set Probe.speed 1", "\"Probe\" has no static or field \"speed\" (fields: label, count"},
      {"set Tuning.volume 1", "class \"Tuning\" has no static \"volume\""},
      {"set Car Probe.laps 1", "Probe.laps is a static: it takes no OBJECT and no preset"},
      {"set laps 1", "expected CLASS.FIELD, found \"laps\""},
      {"set Probe.count", "expected set [OBJECT] CLASS.FIELD VALUE"},
      {"preset Tuning.difficulty 2", "Tuning.difficulty is a static: it takes no OBJECT and no preset"},
      {"preset Probe.speed 2", "\"Probe\" has no field \"speed\""},
      {"random", "expected random N"},
      {"random 1 2.5", "random takes whole numbers"},
      {"store set-int laps 1.5", "set-int takes a 32-bit whole number"},
      {"store set-float volume loud", "expected a number as argument 3"},
      {"store set-float volume 1e39", "expected a number as argument 3"},
      {"store set-int laps 2147483648", "set-int takes a 32-bit whole number"},
      {"store rename a b", "unknown store command \"rename\""},
      {"store delete", "expected store set-int|set-float|set-string KEY VALUE | store delete KEY"},
      {"ads reward maybe", "expected ads reward yes|no"},
      {"ads channel {bad", "the channel information is not JSON (line 1, column 2"},
      {"ads channel \"[true]\"", "the channel information is not a JSON object"},
      {"screenshot", "expected screenshot FILE"},
      {"expect", "expected expect WHAT"},
      {"expect colour Car red", "unknown expectation \"colour\""},
      {"expect static Probe.count 1 close", "expected a number as argument 4"},
      {"expect near Car 0 0 0", "expected expect near OBJECT X Y Z TOLERANCE"},
      {"expect active Car maybe", "expected yes or no"},
      {"expect scene", "expected expect scene NAME"},
      {"expect log", "expected expect log \"TEXT\""},
      {"print colour Car", "unknown print \"colour\""},
      {"print", "expected print static CLASS.FIELD"},
      {"expect log \"open", "unterminated quoted string"},
      {"realtime -1", "can't wait a negative time"},
      {"wait downloads soon", "expected a number as argument 2"},
      {"wait downloads 1e6", "more seconds than a scenario may run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Line 1 would change a static, line 2 would load a scene: neither may happen.
    std::string source = std::string("set Probe.laps 7\nload lot\n") + c.line + "\nframes 1\n";
    // BadScript means that the whole source was refused, unlike Failed, which means that a line
    // was run and went wrong. The faulty line is third, so a runner that parsed as it went would
    // already have run the two before it.
    EXPECT_EQ(run(source), ScriptRunner::BadScript);
    std::string message = err.str();
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The 3 is the faulty line's place in the source put together above.
    EXPECT_EQ(message.rfind("test.scn:3: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    ASSERT_FALSE(world.log.lines().empty());
    // The log keeps the line without its newline, while the error stream ends it with one, hence
    // the added "\n".
    EXPECT_EQ(world.log.lines().back().text + "\n", message) << "refusals go to the log too";
    EXPECT_EQ(Probe::laps, 0);
    // A load takes effect at the next frame, not at the command. Without running one here, a load
    // that had wrongly been queued would stay hidden and the scene name would still read "yard".
    world.frames(1);
    EXPECT_EQ(world.scene().name(), "yard");
  }
}

// A line with the wrong number of words is refused with its command's usage from the table, so
// the message shows the syntax as the reference writes it.
TEST_F(ScriptTest, RefusalsQuoteTheCommandsUsage) {
  struct Case {
    const char* line;
    const char* message;  // after "test.scn:1: ", before ": LINE"
  };
  // How much usage is shown depends on how far the line got. A bare "store" quotes both forms,
  // while "store set-int coins" has settled on a form and quotes just that one. An unknown second
  // word lists the words that would have been accepted.
  const Case cases[] = {
      {"dt", "expected dt SECONDS"},
      {"seconds 1 2", "expected seconds S"},
      {"load", "expected load SCENE"},
      {"tilt 0 -1", "expected tilt X Y Z"},
      {"key down", "expected key down KEY | key up KEY"},
      {"release", "expected tap|press|release OBJECT"},
      {"preset Probe.count", "expected preset CLASS.FIELD VALUE"},
      {"move Car", "expected move OBJECT X Y Z [HEADING] | move OBJECT to OTHER"},
      {"store", "expected store set-int|set-float|set-string KEY VALUE | store delete KEY"},
      {"store set-int coins", "expected store set-int KEY VALUE"},
      {"store delete coins now", "expected store delete KEY"},
      {"expect store coins", "expected expect store KEY VALUE | expect store KEY absent"},
      {"expect static Probe.count", "expected expect static CLASS.FIELD VALUE [TOLERANCE]"},
      {"expect text Car", "expected expect text OBJECT \"TEXT\""},
      {"expect request", "expected expect request METHOD [ARG]"},
      {"print store", "expected print store KEY"},
      {"print requests now", "expected print requests"},
      {"ads channel", "expected ads channel JSON"},
      {"ads panels maybe", "expected ads panels yes|no"},
      {"ads request", "expected ads request METHOD [ARG]"},
      {"ads request TestADShowVideo unlock now", "expected ads request METHOD [ARG]"},
      {"ads",
       "expected ads reward yes|no | ads quit yes|no | ads channel JSON | ads panels yes|no | ads request METHOD "
       "[ARG]"},
      {"print",
       "expected print static CLASS.FIELD | print store KEY | print position OBJECT | print text OBJECT | "
       "print speed OBJECT | print requests"},
      {"expect",
       "expected expect WHAT ... (scene, store, static, near, clear-line, active, log, text, sprite, request, ended or "
       "opened)"},
      {"expect colour Car red",
       "unknown expectation \"colour\" (scene, store, static, near, clear-line, active, log, text, sprite, request, "
       "ended or "
       "opened)"},
      {"ads skip yes", "unknown ads command \"skip\" (reward, quit, channel, panels or request)"},
      {"realtime", "expected realtime S"},
      {"wait", "expected wait downloads LIMIT"},
      {"wait downloads", "expected wait downloads LIMIT"},
      {"wait for 1", "unknown wait command \"for\" (downloads)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), ScriptRunner::BadScript) << c.line;
    // Compares the whole message, not a part of it, so any change to a command's usage text in the
    // runner has to be repeated in this table.
    EXPECT_EQ(err.str(), std::string("test.scn:1: ") + c.message + ": " + c.line + "\n");
  }
}

// No commands is a valid scenario and not a syntax error. The second source shows that a file of
// comments and blank lines counts as empty too.
TEST_F(ScriptTest, EmptyScenarioPasses) {
  EXPECT_PASSES("");
  EXPECT_PASSES("# nothing to do\n\n");
}

// --- Statics and fields -------------------------------------------------------------------------

TEST_F(ScriptTest, SetAndExpectStaticsOfComponentAndPlainClasses) {
  EXPECT_PASSES(R"(
set Probe.laps 3
set Probe.mode night
set Tuning.difficulty 0.75
set Tuning.plate "B 12 345"
expect static Probe.laps 3
expect static Probe.mode night
expect static Tuning.difficulty 0.75
expect static Tuning.difficulty 0.8 0.06
expect static Tuning.plate "B 12 345"
)");
  // Read from C++ as well, since set and expect both go through the registry and could agree with
  // each other while the real variable stayed unchanged.
  EXPECT_EQ(Probe::laps, 3);
  EXPECT_EQ(Probe::mode, "night");
  EXPECT_FLOAT_EQ(Tuning::difficulty, 0.75f);
  EXPECT_EQ(Tuning::plate, "B 12 345");

  // 0.75 is 0.05 away from 0.8: within the tolerance of 0.06 used in the script above, outside the
  // 0.04 given here.
  EXPECT_EQ(run("expect static Tuning.difficulty 0.8 0.04"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect static Tuning.difficulty 0.8 0.04: found 0.75\n");
  EXPECT_EQ(run("expect static Probe.mode day"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect static Probe.mode day: found night\n");
}

TEST_F(ScriptTest, StaticsBehindFunctionsAreSetExpectedAndPrintedLikeOthers) {
  // Setting park also ends career, and "career off" afterwards changes nothing. Setting lapsLeft
  // to 4 shows up as 6 in the plain static laps. Input may say yes, no, on or off, but print
  // writes true or false.
  EXPECT_PASSES(R"(
set Tuning.career true
expect static Tuning.career true
expect static Tuning.park no
set Tuning.park yes
expect static Tuning.career false
set Tuning.career off
expect static Tuning.park true
set Probe.lapsLeft 4
expect static Probe.laps 6
expect static Probe.lapsLeft 4
print static Tuning.park
print static Probe.lapsLeft
)");
  EXPECT_EQ(Tuning::drive, Tuning::Drive::Park) << "switching off a mode that is not on leaves the one that is";
  EXPECT_EQ(out.str(), "Tuning.park = true\nProbe.lapsLeft = 4\n");

  struct Case {
    const char* line;
    const char* found;
  };
  // These lines run against what the script above left behind: park on, career off and laps at 6.
  // All three parse, because the words are right in number and name, and the value is looked at
  // only when the line runs.
  const Case cases[] = {
      {"set Tuning.park maybe", "Tuning.park: expected true or false, found \"maybe\""},
      {"set Probe.lapsLeft -1", "Probe.lapsLeft: no fewer than 0 laps left"},
      {"expect static Tuning.career yes", "found false"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), ScriptRunner::Failed) << c.line;
    EXPECT_EQ(err.str(), std::string("test.scn:1: ") + c.line + ": " + c.found + "\n");
  }
  EXPECT_EQ(Probe::laps, 6) << "a refused value changes nothing";
}

TEST_F(ScriptTest, ComponentFieldsWithoutObjectMeanTheFirstActiveComponent) {
  // Ghost comes before Car in the scene but is inactive, so lines without an object reach Car.
  // Lines that name Van or Car/Trailer must leave Car alone, which is why its count stays 4 and
  // its armed flag stays off. The tolerance works on vectors too: 3.01 is 0.01 from 3, within
  // 0.02.
  EXPECT_PASSES(R"(
set Probe.count 4
set Van Probe.count 9
set Car/Trailer Probe.armed yes
set Probe.offset "1 2 3"
set Probe.target Car/Trailer
expect static Probe.count 4
expect static Probe.label car
expect static Probe.offset "1 2 3.01" 0.02
expect static Probe.target Car/Trailer
expect static Probe.armed no
)");
  EXPECT_EQ(probe("Car").count, 4);
  EXPECT_EQ(probe("Van").count, 9);
  EXPECT_EQ(probe("Ghost").count, 0) << "an inactive object's component is skipped";
  EXPECT_TRUE(probe("Car/Trailer").armed);
  EXPECT_FALSE(probe("Car").armed);
  EXPECT_EQ(probe("Car").offset, Vec3(1, 2, 3));
  // Compares addresses: the path in the script must resolve to the very object in the scene, not
  // to something that merely has its name.
  EXPECT_EQ(probe("Car").target, &object("Car/Trailer"));
}

TEST_F(ScriptTest, SetFailuresNameTheLineAndWhatWasWrong) {
  struct Case {
    const char* line;
    const char* found;
  };
  const Case cases[] = {
      {"set Probe.count many", "Probe.count: expected an integer, found \"many\""},
      {"set Probe.armed perhaps", "Probe.armed: expected true or false, found \"perhaps\""},
      {"set Probe.target Nowhere", "Probe.target: no object \"Nowhere\" in the scene"},
      {"set Cone Probe.count 1", "object \"Cone\" has no Probe component"},
      {"set Ghost Probe.count 1", "no active object \"Ghost\""},
  };
  for (const Case& c : cases) {
    // The blank first line makes the tested line number 2, so a message with a fixed or uncounted
    // number would show. The third line would set laps to 1 if the run went on after the failure.
    EXPECT_EQ(run(std::string("\n") + c.line + "\nset Probe.laps 1\n"), ScriptRunner::Failed) << c.line;
    EXPECT_EQ(err.str(), std::string("test.scn:2: ") + c.line + ": " + c.found + "\n");
  }
  EXPECT_EQ(Probe::laps, 0) << "nothing runs after a failure";
}

TEST_F(ScriptTest, PresetAppliesToComponentsCreatedLaterBeforeTheirCreatedHandler) {
  // The second line shows that components which already exist keep their values. The scene is
  // still yard right after load and becomes lot with the next frame. There the first active Probe
  // is Fresh, whose file entry has no label, so createdLabel can be "fresh" only if the preset
  // came before onCreated.
  EXPECT_PASSES(R"(
preset Probe.label fresh
expect static Probe.label car
load lot
expect scene yard
frames 1
expect scene lot
expect static Probe.createdLabel fresh
)");
  EXPECT_EQ(probe("Painted").createdLabel, "fresh") << "a preset wins over the scene file's value";
  EXPECT_EQ(run("preset Probe.count lots"), ScriptRunner::Failed);
  EXPECT_NE(err.str().find("expected an integer"), std::string::npos) << err.str();
}

// --- Operations, placement and activity ---------------------------------------------------------

TEST_F(ScriptTest, CallReachesTheNamedOrFirstActiveComponent) {
  // "call Van Probe.Ping" and "call Probe.Add 5" have the same number of words, so the count alone
  // can't tell an object from an argument. The script mixes both forms, with and without an
  // object.
  EXPECT_PASSES(R"(
call Probe.Ping
call Van Probe.Ping
call Van Probe.Ping
call Probe.Add 5
call Car/Trailer Probe.Add -2
)");
  EXPECT_EQ(probe("Car").pings, 1);
  EXPECT_EQ(probe("Van").pings, 2);
  EXPECT_EQ(probe("Ghost").pings, 0);
  EXPECT_EQ(probe("Car").count, 5);
  EXPECT_EQ(probe("Car/Trailer").count, -2);

  EXPECT_EQ(run("call Probe.Add five"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: call Probe.Add five: expected an integer, found \"five\"\n");
  EXPECT_EQ(run("call Cone Probe.Ping"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: call Cone Probe.Ping: object \"Cone\" has no Probe component\n");
  EXPECT_EQ(run("load lot\nframes 1\ncall Van Probe.Ping"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:3: call Van Probe.Ping: no active object \"Van\"\n");
}

TEST_F(ScriptTest, MovePlacesObjectsInWorldSpace) {
  // Car is moved and turned before Trailer, so the child's world position has to be worked out
  // under a parent that is neither at the origin nor facing forward. "move Van to Cone" takes x
  // and z from Cone but keeps Van's own height: Cone is at 1 2 3, and Van, which stood at y = 1,
  // ends at 1 1 3.
  EXPECT_PASSES(R"(
move Cone 1 2 3
move Car 4 0.5 -6 90
move Car/Trailer 10 0 0
move Van to Cone
expect near Cone 1 2 3 0.001
expect near Car 4 0.5 -6 0.001
expect near Car/Trailer 10 0 0 0.001
expect near Van 1 1 3 0.001
)");
  EXPECT_NEAR(heading(object("Car")), 90.0f, 0.01f);
  EXPECT_NEAR(heading(object("Van")), 315.0f, 0.01f) << "move to keeps the heading";
  EXPECT_NEAR(object("Car/Trailer").transform().position().x, 10.0f, 1e-4f) << "a child is placed in world space";

  EXPECT_PASSES("move Car 0 0 0");
  EXPECT_NEAR(heading(object("Car")), 90.0f, 0.01f) << "no HEADING keeps the heading";

  // Cone is at z = 3 and the line asks for 4, so the distance is 1 m, more than the 0.5 allowed.
  // The message gives both the place and the distance.
  EXPECT_EQ(run("expect near Cone 1 2 4 0.5"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect near Cone 1 2 4 0.5: it is at 1 2 3, 1 m away\n");
  EXPECT_EQ(run("move Bus 0 0 0"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: move Bus 0 0 0: no active object \"Bus\"\n");
  EXPECT_EQ(run("move Car to Bus"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: move Car to Bus: no active object \"Bus\"\n");
}

TEST_F(ScriptTest, ExpectActiveAndSceneLookAtInactiveObjectsToo) {
  // Eye is not marked inactive itself, but its parent Ghost is, so it counts as inactive. The last
  // line finds it by name alone, without the path.
  EXPECT_PASSES(R"(
expect scene yard
expect active Car yes
expect active Car/Trailer yes
expect active Ghost no
expect active Ghost/Eye no
expect active Eye no
)");
  EXPECT_EQ(run("expect active Ghost yes"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect active Ghost yes: it is inactive\n");
  // A missing object fails even when "no" is expected. If absence counted as inactive, a misspelt
  // name would pass unnoticed.
  EXPECT_EQ(run("expect active Bus no"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect active Bus no: no object \"Bus\"\n");
  EXPECT_EQ(run("expect scene lot"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: expect scene lot: scene is \"yard\"\n");
}

TEST_F(ScriptTest, LoadOfAMissingSceneKeepsTheCurrentOne) {
  // A failed load is no failure of the scenario: the run goes on and the log tells what happened.
  // The quotes are escaped twice, once for C++ and once for the scenario language, so the text
  // searched for is: no scene "nowhere".
  EXPECT_PASSES("load nowhere\nframes 1\nexpect scene yard\nexpect log \"no scene \\\"nowhere\\\"\"\n");
}

// --- Time, random numbers and input -------------------------------------------------------------

TEST_F(ScriptTest, FramesSecondsAndDtAdvanceGameTime) {
  Time& time = world.engine->time();
  // One runner for the whole test, so that the dt set by a script can still be read from
  // frameTime() afterwards. run() of the fixture would throw the runner away.
  ScriptRunner runner(*world.engine, out, err);
  EXPECT_FLOAT_EQ(runner.frameTime(), 1.0f / 60.0f);
  ASSERT_EQ(runner.run("frames 6", "t.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(time.frameCount(), 6u);
  EXPECT_NEAR(time.gameTime(), 0.1, 1e-6);
  EXPECT_FLOAT_EQ(probe("Car").lastFrameTime, 1.0f / 60.0f);

  ASSERT_EQ(runner.run("dt 0.1\nseconds 1", "t.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(time.frameCount(), 16u) << "1 s at 0.1 s a frame is exactly 10 frames";
  EXPECT_NEAR(time.gameTime(), 1.1, 1e-5);
  EXPECT_FLOAT_EQ(probe("Car").lastFrameTime, 0.1f);
  EXPECT_FLOAT_EQ(runner.frameTime(), 0.1f);

  // 0.6 s at 0.25 s a frame is 2.4 frames, rounded up to 3, which takes the count from 16 to 19
  // and game time from 1.1 to 1.85. "frames 0" is accepted and adds none.
  ASSERT_EQ(runner.run("dt 0.25\nseconds 0.6\nframes 0", "t.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(time.frameCount(), 19u) << "a part frame rounds up";

  // A frame time of 0 would make the number of frames a division by zero, so seconds has to treat
  // it apart. The two frames asked for outright still run and are counted, but add no game time.
  ASSERT_EQ(runner.run("dt 0\nseconds 5\nframes 2", "t.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(time.frameCount(), 21u) << "with no frame time, seconds runs no frames";
  EXPECT_NEAR(time.gameTime(), 1.85, 1e-5);
}

// Real time: the wait for downloads spins frames of no time against a real server; realtime runs
// frames whose times add up to the wall clock, paced at dt.
TEST_F(ScriptTest, WaitDownloadsSpinsFramesOfNoTimeUntilNoneIsRunning) {
  HttpServer server;
  server.serve("/slow", {.body = "late", .delaySeconds = 0.3});
  server.serve("/stuck", {.body = "never", .delaySeconds = 5.0});
  Time& time = world.engine->time();
  ScriptRunner runner(*world.engine, out, err);
  // The runner knows nothing of downloads by itself; this callback gives it the number still
  // running. "wait downloads" polls it between frames and fails as not available when no callback
  // was set.
  runner.setTransfersInFlight([this] { return world.subsystems->web().running(); });
  using Clock = std::chrono::steady_clock;

  ASSERT_EQ(runner.run("frames 1\nwait downloads 1", "t.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(time.frameCount(), 1u) << "nothing running: no frame";

  const double gameTime = time.gameTime();
  ASSERT_EQ(runner.run("call Car Probe.Fetch " + server.url("/slow") + "\nwait downloads 5", "t.scn"),
            ScriptRunner::Passed)
      << err.str();
  // Fatal, because the lines below follow the handle. It is set when the call command runs Fetch,
  // before the wait begins.
  ASSERT_TRUE(probe("Car").fetched);
  EXPECT_TRUE(probe("Car").fetched->ok()) << probe("Car").fetched->error();
  EXPECT_EQ(probe("Car").fetched->text(), "late");
  EXPECT_GT(time.frameCount(), 2u);
  // Exact equality on a double is right here: adding frames of zero length must not change the
  // clock at all, not even by rounding.
  EXPECT_EQ(time.gameTime(), gameTime) << "the game's clock stood still";
  EXPECT_EQ(probe("Car").lastFrameTime, 0.0f);

  const auto start = Clock::now();
  EXPECT_EQ(runner.run("call Car Probe.Fetch " + server.url("/stuck") + "\nwait downloads 0.2", "t.scn"),
            ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "t.scn:2: wait downloads 0.2: 1 download still running after 0.2 s of real time\n");
  // The stuck answer takes 5 s and the limit is 0.2 s, so finishing within 3 s proves that the
  // limit ended the wait and not the server. The gap leaves room for a slow machine.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
  EXPECT_FALSE(probe("Car").fetched->done());
}

TEST_F(ScriptTest, RealtimeRunsFramesThatKeepToTheWallClock) {
  Time& time = world.engine->time();
  ScriptRunner runner(*world.engine, out, err);
  using Clock = std::chrono::steady_clock;
  // 0.35 s at 0.1 s a frame holds 3.5 frames, so at most 4. With dt 0 there is no pace to follow,
  // and the cap of 12 is 0.2 s at 60 frames a second, so the runner must not spin freely there. A
  // span of 0 runs no frame.
  struct Case {
    const char* script;
    double span;
    unsigned maxFrames;  // paced at dt: no more than the span holds
  } cases[] = {{"dt 0.1\nrealtime 0.35", 0.35, 4}, {"dt 0\nrealtime 0.2", 0.2, 12}, {"realtime 0", 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto frames = time.frameCount();
    const double gameTime = time.gameTime();
    const auto start = Clock::now();
    ASSERT_EQ(runner.run(c.script, "t.scn"), ScriptRunner::Passed) << err.str();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(wall, c.span);
    EXPECT_LE(time.frameCount() - frames, c.maxFrames);
    EXPECT_GE(time.frameCount() - frames, c.span > 0 ? 1u : 0u);
    // Game time has to cover the span asked for but can't exceed the wall time measured around the
    // whole run. This holds for dt 0 as well, so the frames carry real elapsed time and not dt.
    // The millisecond on either side allows for rounding.
    EXPECT_GE(time.gameTime() - gameTime, c.span - 1e-3);
    EXPECT_LE(time.gameTime() - gameTime, wall + 1e-3);
  }
}

TEST_F(ScriptTest, RandomQueuesTheNextIntegerDraws) {
  // The two random lines build one queue: 7, 3, -40. Draws take from its front whoever asks, so
  // Car gets 7, Van 3 and Car again -40. The first expect stands between Car's two rolls because
  // the second overwrites the value.
  EXPECT_PASSES(R"(
random 7 3
random -40
call Probe.Roll
expect static Probe.rolled 7
call Van Probe.Roll
call Probe.Roll
expect static Probe.rolled -40
)");
  EXPECT_EQ(probe("Van").rolled, 3);
  EXPECT_EQ(world.engine->random().queuedCount(), 0u);
  int drawn = world.engine->random().range(0, 10);
  EXPECT_TRUE(drawn >= 0 && drawn < 10) << "seeded draws again once the queue is empty";
}

TEST_F(ScriptTest, KeysTouchesAndTiltReachInput) {
  // The key is held for two frames but counts as one press, since the second frame sees it held
  // and not newly down. "key up return" is in lower case on purpose: key names match whatever
  // their case.
  EXPECT_PASSES(R"(
frames 1
key down Return
frames 2
expect static Probe.returnPresses 1
expect static Probe.returnHeld yes
key up return
frames 1
expect static Probe.returnHeld no
)");
  EXPECT_EQ(probe("Car").returnPresses, 1) << "down is an edge of one frame";

  EXPECT_PASSES("tilt 0.5 -0.8 0.1\ntouch 2 began 100 50\ntouch 3 began 7 8\nframes 1\n");
  // The reference stays valid through the second script because no scene is loaded in between. A
  // load would replace the object it points to.
  Probe& car = probe("Car");
  EXPECT_EQ(car.tilt, Vec3(0.5f, -0.8f, 0.1f));
  ASSERT_EQ(car.touches.size(), 2u);
  EXPECT_EQ(car.touches[0].fingerId, 2);
  EXPECT_EQ(car.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(car.touches[0].position, Vec2(100, 50));

  // Two separate frames are needed. In the first, finger 2 is Moved and finger 3 Ended; in the
  // second, finger 3 is gone and finger 2, with no new event, turns Stationary at its last
  // position.
  EXPECT_PASSES("touch 2 moved 120 60\ntouch 3 ended 7 8\nframes 1\nframes 1\n");
  ASSERT_EQ(car.touches.size(), 1u) << "an ended touch is gone after its frame";
  EXPECT_EQ(car.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(car.touches[0].position, Vec2(120, 60));
  EXPECT_EQ(car.tilt, Vec3(0.5f, -0.8f, 0.1f)) << "tilt holds until changed";
}

// --- The log ------------------------------------------------------------------------------------

TEST_F(ScriptTest, ExpectLogMatchesOnlyLinesSinceTheLastMatch) {
  world.log.info("before the scenario");
  // The first line matches text logged before the script began, so a new runner starts at the
  // beginning of the log and not at its end.
  EXPECT_PASSES(R"(
expect log "before the"
call Probe.Ping
call Van Probe.Ping
expect log "ping car"
expect log "ping van"
)");
  // Each run below pings under new labels, so lines of the runs before can't match.
  // Matching "ping wasp" passes over "ping bee" too: order matters.
  EXPECT_EQ(run("set Probe.label bee\nset Van Probe.label wasp\ncall Probe.Ping\ncall Van Probe.Ping\n"
                "expect log \"ping wasp\"\nexpect log \"ping bee\""),
            ScriptRunner::Failed);
  // The match on "ping wasp" used up everything to the end of that line, and nothing was logged
  // after it, hence the 0.
  EXPECT_EQ(err.str(), "test.scn:6: expect log \"ping bee\": no such line among the 0 written since\n");
  // Each line is matched once.
  EXPECT_EQ(run("set Probe.label moth\ncall Probe.Ping\ncall Probe.Ping\n"
                "expect log \"ping moth\"\nexpect log \"ping moth\"\nexpect log \"ping moth\""),
            ScriptRunner::Failed);
  EXPECT_EQ(err.str().rfind("test.scn:6: ", 0), 0u) << err.str();
}

// The log keeps a bounded number of lines; a match after old ones were dropped must still
// consume exactly the matched line.
TEST_F(ScriptTest, ExpectLogCountsLinesTheLogHasDropped) {
  for (int i = 0; i < 100000; ++i) world.log.info("filler");
  world.log.info("marker");  // the log drops its oldest half here
  EXPECT_PASSES("expect log marker");
  // The new runner starts over, so "marker" can be matched again, but just once. This run has to
  // come after the passing one: a failure is written to the log with the text of its line, and
  // that text would itself contain "marker".
  EXPECT_EQ(run("expect log marker\nexpect log marker"), ScriptRunner::Failed);
  EXPECT_EQ(err.str().rfind("test.scn:2: ", 0), 0u) << err.str();
}

// Links are recorded in the order they were handed on, from the start of the program; refused
// ones never are.
TEST_F(ScriptTest, ExpectOpenedMatchesTheNextLinkHandedOn) {
  EXPECT_EQ(run("call Probe.Open javascript:alert(1)\nexpect opened javascript:alert(1)"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:2: expect opened javascript:alert(1): no link opened since the last expect opened\n");
  EXPECT_EQ(run("call Probe.Open http://a.example\nexpect opened http://b.example"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:2: expect opened http://b.example: the next link opened is \"http://a.example\"\n");
  // Starts with the link opened in the run before: the record outlives a runner, and a mismatch
  // does not remove the link. The refused file link leaves no gap between the two accepted ones,
  // and shows up in the log instead.
  EXPECT_PASSES(R"(
expect opened http://a.example
call Probe.Open "market://details?id=com.torvane.parking"
call Probe.Open "file:///etc/passwd"
call Probe.Open https://example.com/game
expect opened "market://details?id=com.torvane.parking"
expect opened https://example.com/game
expect log "links: refused to open \"file:///etc/passwd\""
)");
}

// --- Failures -----------------------------------------------------------------------------------

TEST_F(ScriptTest, FirstFailedExpectationStopsTheRunNamingLineAndFinding) {
  EXPECT_EQ(run("set Probe.laps 3\n\nexpect static Probe.laps 4\nset Probe.laps 9\n"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:3: expect static Probe.laps 4: found 3\n");
  // A failure goes to the log as well as to the error stream. Later scripts in the same test can
  // therefore match its text with expect log.
  EXPECT_TRUE(world.logged("test.scn:3: expect static Probe.laps 4: found 3"));
  EXPECT_EQ(Probe::laps, 3);
}

TEST_F(ScriptTest, CommandsOfSubsystemsNotBuiltYetParseButFailWhenRun) {
  struct Case {
    const char* line;
    const char* what;
  };
  const Case cases[] = {
      {"screenshot shot.png", "screenshot (rendering)"},   // this engine renders nothing
      {"wait downloads 1", "wait downloads (downloads)"},  // no runner told it of downloads
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(std::string("frames 1\n") + c.line), ScriptRunner::Failed) << c.line;
    EXPECT_EQ(err.str(), std::string("test.scn:2: ") + c.line + ": " + c.what + ": not available yet\n");
  }
}

TEST_F(ScriptTest, PrintWritesValuesToOutput) {
  EXPECT_PASSES(R"(
set Probe.laps 12
set Tuning.plate "B 1"
move Cone 1 2.5 -3
print static Probe.laps
print static Tuning.plate
print static Probe.label
print position Cone
)");
  // Checked before the next run, which empties out. Text values are printed here without quotes,
  // unlike those of print store.
  EXPECT_EQ(out.str(), "Probe.laps = 12\nTuning.plate = B 1\nProbe.label = car\nCone at 1 2.5 -3\n");
  EXPECT_EQ(run("print position Bus"), ScriptRunner::Failed);
  EXPECT_EQ(run("print store laps"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: print store laps: no settings store\n");
}

// --- The settings store -------------------------------------------------------------------------

// An engine over a real settings database in a temporary folder.
class ScriptStoreTest : public ::testing::Test {
protected:
  // The order counts. The scene file and the database must exist before the engine is made, since
  // it gets the folder and a plain pointer to the store. The registry stays empty: these tests use
  // no components.
  ScriptStoreTest() {
    log.setEchoToStderr(false);
    dir.write("scenes/empty.json", R"({"objects": []})");
    store = SqliteStore::open(dir.file("settings.db"), log);
    Engine::Options options;
    options.contentDir = dir.path();
    engine = std::make_unique<Engine>(options, registry, log, store.get());
    subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{});
  }
  // Subsystems is built on the engine, so it goes first. The other members then go in reverse
  // order of declaration: the engine before the store, registry and log it was given, and the
  // folder with the database last. Keep that in mind when moving members.
  ~ScriptStoreTest() override { subsystems.reset(); }
  // The load is here and not in the constructor because gtest's fatal assertions can't be used in
  // a constructor.
  void SetUp() override { ASSERT_TRUE(engine->loadScene("empty")); }
  ScriptRunner::Result run(const std::string& source) {
    out.str("");
    err.str("");
    return ScriptRunner(*engine, out, err).run(source, "store.scn");
  }

  TempDir dir;
  Log log;
  Registry registry;
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
  std::ostringstream out, err;
};

TEST_F(ScriptStoreTest, StoreCommandsWriteTypedValuesThatExpectStoreReads) {
  // Deleting a key that does not exist is no failure, so a scenario can clear keys without knowing
  // the state it starts from. 0.35 has no exact float form, yet both expect and print treat the
  // stored value as 0.35.
  ASSERT_EQ(run(R"(
store set-int laps 12
store set-int lowest -2147483648
store set-float volume 0.35
store set-string plate "沪C 5R2D1"
store set-string digits 42
store set-int gone 1
store delete gone
store delete never-there
expect store laps 12
expect store volume 0.35
expect store plate "沪C 5R2D1"
expect store digits 42
expect store gone absent
print store laps
print store volume
print store plate
print store gone
)"),
            ScriptRunner::Passed)
      << err.str();
  EXPECT_EQ(store->getInt("laps", -1), 12);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
  // have type int either.
  EXPECT_EQ(store->getInt("lowest", 0), -2147483647 - 1) << "every 32-bit whole number is taken";
  EXPECT_FLOAT_EQ(store->getFloat("volume", -1.0f), 0.35f);
  // getInt returns its fallback when the key holds another type, so -1 here proves that the value
  // was not stored as an integer. The check on "digits" below works in the same way.
  EXPECT_EQ(store->getInt("volume", -1), -1) << "set-float stores a float";
  EXPECT_EQ(store->getString("digits", "?"), "42");
  EXPECT_EQ(store->getInt("digits", -1), -1) << "set-string stores a text even when it reads as a number";
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_EQ(out.str(), "laps = 12\nvolume = 0.35\nplate = \"沪C 5R2D1\"\ngone absent\n");

  // Values written by the game are seen as well.
  store->setInt("coins", 250);
  store->setString("empty", "");
  EXPECT_EQ(run("expect store coins 250\nexpect store empty \"\""), ScriptRunner::Passed) << err.str();
}

TEST_F(ScriptStoreTest, ExpectStoreFailuresSayWhatWasFound) {
  store->setInt("laps", 12);
  store->setFloat("volume", 0.35f);
  store->setString("plate", "B 1");
  struct Case {
    const char* line;
    const char* found;
  };
  // Found values are quoted whatever their type, and a missing key is the bare word absent, so the
  // two can't be confused in a message. The last case shows that a missing key does not count as
  // 0.
  const Case cases[] = {
      {"expect store laps 13", "found \"12\""},        {"expect store volume 0.4", "found \"0.35\""},
      {"expect store plate \"B 2\"", "found \"B 1\""}, {"expect store plate absent", "found \"B 1\""},
      {"expect store coins 0", "found absent"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), ScriptRunner::Failed) << c.line;
    EXPECT_EQ(err.str(), std::string("store.scn:1: ") + c.line + ": " + c.found + "\n");
  }
}

TEST_F(ScriptTest, StoreCommandsFailWithoutAStore) {
  EXPECT_EQ(run("store set-int laps 1"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "test.scn:1: store set-int laps 1: no settings store\n");
  // Even "absent" fails here. Having no store is not the same as having one without the key, and
  // passing would hide that the world was set up without settings.
  EXPECT_EQ(run("expect store laps absent"), ScriptRunner::Failed);
}

}  // namespace
}  // namespace bay::test
