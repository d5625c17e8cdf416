// Reading clips and controllers from content, and what a track gives between its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/anim/AnimatorController.h"

namespace {

// The events are checked by their place in the loaded list, so the test depends on the order after
// loading, not on the order in the fixture.
TEST(AnimationClip, ReadsTheFixtureAndSortsItsEvents) {
  std::string error;
  auto clip = host::AnimationClip::Load(std::string(QV_FIXTURES_DIR) + "/anim/logo.json", error);
  // Load gives a result that can be empty, and the lines below dereference it. ASSERT ends the
  // test here with the loader's reason instead.
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, "LogoIn");
  EXPECT_FLOAT_EQ(clip->length, 1);  // the last event
  EXPECT_FALSE(clip->loop);
  // The size is asserted, not just expected, because the next line indexes into the list.
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[0].size, 2);
  ASSERT_EQ(clip->events.size(), 3u);
  EXPECT_EQ(clip->events[0].name, "LogoStarted");
  EXPECT_EQ(clip->events[2].name, "SplashAnimationsCompleted");
}

// Values run in a straight line between neighbouring keys and hold flat outside them. Time 0.75 is
// halfway from 0.5 to 1.0, so it gives 15. Times 0 and 9 give the first and last key's values.
TEST(AnimationClip, TrackValuesBetweenAndBeyondKeys) {
  host::AnimationTrack track;
  track.size = 1;
  // Two keys share time 1.0, which makes a jump. At exactly 1.0 the later key wins, giving 30, and
  // the next stretch starts from it: at 1.5 the value is halfway from 30 to 0, so 15.
  track.keys = {{0.5f, {10}}, {1.0f, {20}}, {1.0f, {30}}, {2.0f, {0}}};
  struct Case {
    float time;
    // A stepped read keeps the value of the last key reached until the next one. So 0.75 gives 10
    // rather than 15, and 1.99 still gives 30.
    bool stepped;
    float expected;
  };
  const std::vector<Case> cases = {
      {0, false, 10},    {0.5f, false, 10}, {0.75f, false, 15}, {1.0f, false, 30},  // a jump at 1
      {1.5f, false, 15}, {2, false, 0},     {9, false, 0},      {0.75f, true, 10},
      {1.99f, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time) + (c.stepped ? " stepped" : ""));
    // No case expects -1, so an Evaluate that wrote nothing would fail the check.
    float v = -1;
    // The result goes out through a pointer. One float is enough room here because the track's
    // size is 1.
    track.Evaluate(c.time, c.stepped, &v);
    EXPECT_NEAR(v, c.expected, 1e-4f);
  }
}

// Errors start with the file name, then either line and column for text that is not JSON, or the
// path to the offending member for JSON that breaks the clip's rules.
TEST(AnimationClip, BadClipsNameTheFileAndTheLineOrMember) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"{\n  \"tracks\": [\n    { \"property\": \"localScale\" ,, }\n  ]\n}", "clip.json:3:33: not valid JSON (syntax error"},
      {"[]", "clip.json: a clip is a JSON object"},
      {R"({"tracks": [{"keys": [[0, 1]]}]})", "clip.json: /tracks/0/property: a track needs the name of the property"},
      {R"({"tracks": [{"property": "pivot", "keys": []}]})", "clip.json: /tracks/0/keys: a track needs at least one key"},
      {R"({"tracks": [{"property": "pivot", "keys": [[1, [0, 0]], [0.5, [1, 1]]]}]})",
       "clip.json: /tracks/0/keys/1/0: key times must not decrease"},
      {R"({"tracks": [{"property": "pivot", "keys": [[0, [0, 0]], [1, 1]]}]})",
       "clip.json: /tracks/0/keys/1/1: every key of a track has the same number of values"},
      {R"({"tracks": [{"property": "pivot", "keys": [[0, "big"]]}]})", "clip.json: /tracks/0/keys/0/1: expected a number"},
      {R"({"events": [{"time": 1}]})", "clip.json: /events/0: an event needs a name"},
      {R"({"length": 0.5, "events": [{"time": 1, "name": "Late"}]})",
       "clip.json: /length: the length is shorter than the clip's last key or event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(host::AnimationClip::Parse(c.text, "clip.json", error));
    // rfind with position 0 can match only at the very start, so this is a prefix test. The table
    // can then leave out the tail of a message, such as the JSON parser's own wording after
    // "syntax error".
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(AnimatorController, ReadsStatesParametersTransitionsAndClipFiles) {
  std::string error;
  auto c = host::AnimatorController::Load(std::string(QV_FIXTURES_DIR) + "/anim/focus.json", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->states.size(), 4u);
  // States are referred to by their index in the list. The index is signed, so it is cast before
  // use as a subscript.
  EXPECT_EQ(c->states[static_cast<std::size_t>(c->defaultState)].name, "Idle");
  const auto& focused = c->states[static_cast<std::size_t>(c->FindState("Focused"))];
  // A state may have no clip, as the bare {"name": "A"} states in the tables below show, so the
  // pointer is tested before it is followed.
  ASSERT_TRUE(focused.clip);
  EXPECT_TRUE(focused.clip->loop);  // read from focused.json next to the controller
  EXPECT_EQ(c->transitions.size(), 6u);
  // -1 is not an index into states, so code that looks up a transition's source state has to check
  // for it first.
  EXPECT_EQ(c->transitions[0].from, -1);
}

TEST(AnimatorController, BadControllersAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // An inline clip reports its errors under the controller's name and path, as in
  // /states/0/clip/tracks, while a clip file that cannot be read is reported under its own name.
  // Absolute paths and paths that climb out with ".." are refused with a message about the path,
  // not about reading the file. A trigger must name a parameter of trigger type: "on" exists in
  // one case, but as a bool.
  const std::vector<Case> cases = {
      {R"({"states": []})", "ctl.json: /states: a controller needs at least one state"},
      {R"({"states": [{"name": "A", "clip": "/etc/passwd"}]})",
       "ctl.json: /states/0/clip: clip path '/etc/passwd' must be relative and stay inside the content folder"},
      {R"({"states": [{"name": "A", "clip": "../../secret.json"}]})",
       "ctl.json: /states/0/clip: clip path '../../secret.json' must be relative"},
      {R"({"states": [{"name": "A", "clip": "missing.json"}]})", "missing.json: cannot be read"},
      {R"({"states": [{"name": "A", "clip": {"tracks": 3}}]})", "ctl.json: /states/0/clip/tracks: expected a list"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "ctl.json: /states/1/name: state 'A' is declared twice"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "atEnd": true}]})",
       "ctl.json: /transitions/0/to: no state named 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
       "ctl.json: /transitions/0: a transition needs a trigger"},
      {R"({"parameters": [{"name": "on", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "*", "to": "A", "trigger": "on"}]})",
       "ctl.json: /transitions/0/trigger: no trigger parameter named 'on'"},
      {R"({"parameters": [{"name": "n", "type": "float"}], "states": [{"name": "A"}]})",
       "ctl.json: /parameters/0/type: unknown parameter type 'float'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The third argument is empty here, and the unreadable clip is then reported as plain
    // "missing.json", with no folder in front.
    EXPECT_FALSE(host::AnimatorController::Parse(c.text, "ctl.json", "", error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// A misspelt field would otherwise be dropped without a word ("lop" for "loop").
TEST(AnimatorController, UnknownFieldsInClipsAndControllersAreRefused) {
  struct Case {
    const char* text;
    // Chooses the parser, and with it the file name the message begins with.
    bool controller;
    const char* error;  // empty: it loads
  };
  // The check reaches nested objects too: tracks, events, parameters, states, transitions and a
  // clip written inside a state.
  const std::vector<Case> cases = {
      {R"({"name": "A", "lop": true})", false, "clip.json: /lop: unknown field"},
      {R"({"tracks": [{"property": "pivot", "keys": [[0, [0, 0]]], "stepped": true}]})", false,
       "clip.json: /tracks/0/stepped: unknown field"},
      {R"({"events": [{"time": 1, "name": "E", "at": 2}]})", false, "clip.json: /events/0/at: unknown field"},
      {R"({"states": [{"name": "A"}], "defaults": "A"})", true, "ctl.json: /defaults: unknown field"},
      {R"({"parameters": [{"name": "on", "type": "bool", "value": true}], "states": [{"name": "A"}]})", true,
       "ctl.json: /parameters/0/value: unknown field"},
      {R"({"states": [{"name": "A", "speeed": 2}]})", true, "ctl.json: /states/0/speeed: unknown field"},
      {R"({"states": [{"name": "A", "clip": {"lop": true}}]})", true, "ctl.json: /states/0/clip/lop: unknown field"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "atend": true}]})", true,
       "ctl.json: /transitions/0/atend: unknown field"},
      // The fields of "when" are parameter names, not fields of the format.
      {R"({"parameters": [{"name": "on", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "*", "to": "A", "when": {"on": true}}]})",
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The two parsers return different types, a pointer and an optional, so each is turned into a
    // bool in its own way.
    const bool loaded = c.controller ? host::AnimatorController::Parse(c.text, "ctl.json", "", error) != nullptr
                                     : host::AnimationClip::Parse(c.text, "clip.json", error).has_value();
    // An empty expected message has '\0' as its first character, which marks the case that must
    // load.
    EXPECT_EQ(loaded, *c.error == '\0');
    // The whole message is compared here, not just its start. For the case that loads, this also
    // checks that error stays empty.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
