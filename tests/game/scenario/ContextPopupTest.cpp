// The context popup: which text it shows, how it breaks lines, where the bubble opens, and
// that a restored discovery stays silent while a found one pops up.
#include <gtest/gtest.h>

#include "game/core/Theme.h"
#include "game/scenario/HotspotAnimator.h"
#include "host/ui/Label.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;

// Installs the text lookup in the constructor, so it is in place before a test calls Start. A test
// then drives the popup directly through PrepareContext and reads back the label.
class ContextPopup : public ScenarioScreen {
 protected:
  ContextPopup() {
    // Each text answers only to its own table, so the right words on screen also prove which table
    // the popup asked. Other keys give an empty string; showing the key in its place is the
    // popup's work, not this lookup's.
    game::DTCollaborators::Get().getText = [](const std::string& table, const std::string& key) -> std::string {
      if (table == "LocTable_chapter_01_scenario_02" && key == "CONTEXT_DRAWER") return "Locked tight.";
      if (table == "General" && key == "NewDiscovery") return "New discovery!";
      return "";
    };
  }
  std::string Shown() const { return popup->contextText->text(); }
};

TEST_F(ContextPopup, ItShowsTheScenariosTextTheDiscoveryNoteFromGeneralAndAnUnknownKeyAsItself) {
  Start();
  struct Case {
    const char* key;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{"CONTEXT_DRAWER", "Locked tight."},
                                         {"NewDiscovery", "New discovery!"},
                                         {"CONTEXT_MISSING", "CONTEXT_MISSING"}}) {
    SCOPED_TRACE(c.key);
    // Dismisses the bubble of the case before, so that the active check below speaks for this key
    // alone.
    popup->OnBackgroundPressed();
    // The position must not be zero: a zero position marks a restored discovery and would keep the
    // popup closed.
    popup->PrepareContext(c.key, {300, 300});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), c.shown);
    // The size fitter holds its own copy of the text and must match the label, or the bubble would
    // be sized for other words.
    EXPECT_EQ(popup->sizeFitter->text(), c.shown);
  }
  EXPECT_EQ(popup->GetLocalizationTableName(), "LocTable_chapter_01_scenario_02");
}

// Discoveries restored at the start come with the zero position and must not pop up; a
// discovery made by a press pops up at the hotspot, once for each press that makes one.
TEST_F(ContextPopup, ARestoredDiscoveryStaysSilentAndAFoundOnePopsUpAtItsHotspot) {
  // Subscribed before Start, so a push during the scene's start would be counted too.
  int pushes = 0;
  EventHandler::Instance().SubscribeTo<game::PushContextPopupEvent>(
      host::Delegate<void(const game::PushContextPopupEvent&)>([&pushes](const game::PushContextPopupEvent&) { ++pushes; }));
  Start();
  // The key has a text in General, so the silence can come only from the zero position.
  popup->PrepareContext("NewDiscovery", {0, 0});
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(pushes, 0);

  // The test joins clicks to the popup itself and passes on the position that the click reports.
  // Only the first action is looked at, so the action list must not be empty.
  HotspotController::OnHotspotClicked().Add(
      host::Delegate<void(const std::string&, const std::vector<ActionData>&, host::Vec2)>(
          [this](const std::string&, const std::vector<ActionData>& actions, host::Vec2 at) {
            if (actions.front().actionType == Type::DiscoverItem) popup->PrepareContext("NewDiscovery", at);
          }));
  HotspotController* knife = Add(room, Spot("hs_knife", {{Type::DiscoverItem, "item_knife"}}, {1500, 800}));
  driver.Frames(2);
  Tap("hs_knife");
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), "New discovery!");
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(popup->contextObjParentRect->position(), knife->transform()->position());
}

struct BreakCase {
  const char* name;
  bool largeGlyphs;
  std::string text;
  int length;
  std::string expected;
};

TEST_F(ContextPopup, LongTextsAreBrokenIntoLinesByCharacters) {
  const std::string japanese = "今日は雨が降っていますので傘を持って行きましょう駅まで歩いて行";  // 30 characters
  // A break comes after the space, which stays at the end of its line. That space may stand one
  // past the limit: with length 10, "three four " takes eleven characters and is still kept whole.
  // Large glyphs are cut by count alone, and a newline already in the text starts the count again:
  // after "雨が" a full 17 characters follow before the next cut.
  const std::vector<BreakCase> cases = {
      {"short text unchanged", false, "Locked tight.", 25, "Locked tight."},
      // 40 characters, the last space within the first 25 at index 19.
      {"at the last space", false, "The drawer is stuck andwontopenatallnow.", 25,
       "The drawer is stuck \nandwontopenatallnow."},
      {"no space: a hard cut", false, "Abcdefghijklmnopqrstuvwxyz0123", 25, "Abcdefghijklmnopqrstuvwxy\nz0123"},
      {"several lines", false, "one two three four five six seven", 10, "one two \nthree four \nfive six \nseven"},
      {"large glyphs by count", true, japanese, 17,
       "今日は雨が降っていますので傘を持っ\nて行きましょう駅まで歩いて行"},
      {"large glyphs keep a newline", true, "雨が\n降っていますので傘を持って行きましょう", 17,
       "雨が\n降っていますので傘を持って行きまし\nょう"},
      // Accented letters are one character each, however many bytes they take.
      {"counted in characters", false, "Über Öfen äße ich gerne", 14, "Über Öfen äße \nich gerne"},
  };
  Start();
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set by hand, because the flag picks the way of breaking while the length is passed
    // separately.
    popup->isLargeGlyphLanguage = c.largeGlyphs;
    EXPECT_EQ(popup->InsertNewlines(c.text, c.length), c.expected);
  }
}

TEST_F(ContextPopup, TheLineLengthFollowsTheLanguageChosenWhenThePopupIsCreated) {
  for (const auto& [code, length] : std::vector<std::pair<std::string, int>>{{"ja", 17}, {"zh-TW", 17}, {"de", 25}}) {
    SCOPED_TRACE(code);
    // The language must be set before Create, and each language gets a new popup. The init-capture
    // copies the code, since C++17 does not let a lambda capture a structured binding by name.
    game::DTCollaborators::Get().selectedLanguageCode = [code = code] { return code; };
    game::ContextController* fresh = game::ContextPopupPrefab::Create(canvas);
    fresh->ShowContext("CONTEXT_DRAWER");
    EXPECT_EQ(fresh->maxLineLength, length);
    EXPECT_EQ(fresh->isLargeGlyphLanguage, length == 17);
  }
}

// The bubble grows out of the hotspot towards the middle of the screen.
TEST_F(ContextPopup, TheBubbleOpensTowardsTheMiddleOfTheScreen) {
  Start();
  // The bubble ends 100 units from the hotspot on each axis, multiplied by the root canvas's scale
  // factor.
  const float k = 100.0f * host::Canvas::RootCanvasOf(canvas)->scaleFactor();
  struct Case {
    const char* name;
    game::Vector2Int at;  // hotspot, picture pixels from the top-left
    host::Vec2 pivot;
    host::Vec2 target;
  };
  // Picture y grows downwards but pivot y grows upwards: {100, 900} is low on the left, so the
  // bubble holds its lower left corner {0, 0} and moves by {k, k}, up and to the right.
  const std::vector<Case> cases = {
      {"lower left", {100, 900}, {0, 0}, {k, k}},
      {"upper right", {1700, 100}, {1, 1}, {-k, -k}},
      {"upper left", {100, 100}, {0, 1}, {k, -k}},
      {"lower right", {1700, 900}, {1, 0}, {-k, k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotspotController* hotspot = Add(room, Spot(std::string("hs_") + c.name, {{Type::Context, "CONTEXT_DRAWER"}}, c.at));
    driver.Frames(1);
    popup->PrepareContext("CONTEXT_DRAWER", hotspot->transform()->position());
    host::RectTransform* bubble = popup->contextObjRect.Get();
    // Read before another frame runs, so this is the scale the opening starts from.
    EXPECT_EQ(bubble->localScale(), (host::Vec2{0.1f, 0.1f}));
    EXPECT_EQ(bubble->pivot(), c.pivot);
    driver.Frames(15);  // past the 0.2 s opening
    EXPECT_EQ(bubble->anchoredPosition(), c.target);
    EXPECT_EQ(bubble->localScale(), (host::Vec2{1, 1}));
    // The parent stays on the hotspot; only the bubble inside it moves to the target.
    EXPECT_EQ(popup->contextObjParentRect->position(), hotspot->transform()->position());
    popup->OnBackgroundPressed();
  }
}

class Animators : public ScenarioScreen {
 protected:
  Animators() {
    host::GameObject* drawer = host::GameObject::Create("Drawer", room);
    image = drawer->AddComponent<host::Image>();
    animator = drawer->AddComponent<game::HotspotAnimator>();
    animator->animationId = "drawer";
    animator->image = image;
    for (int i = 0; i < 5; ++i) {
      frames.push_back(std::make_shared<const host::Sprite>(fmt::format("frame{0}", i), host::Vec2{8, 8}, false));
    }
    animator->spriteFrames = frames;
    game::HotspotServices::Current().playClip = [this](const std::string& clip) { calls.push_back("clip " + clip); };
    // One frame lets the new components start before a test triggers them.
    driver.Frames(1);
  }
  // Frames shown over `seconds` of 60 Hz frames, one entry per change.
  std::vector<int> Shown(float seconds) {
    // Adding 0.5 rounds to the nearest tick, so a product just under a whole number does not lose
    // one: 0.55 s gives 33 ticks.
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
      driver.Frames(1);
      const int at = Index();
      if (out.empty() || out.back() != at) out.push_back(at);
    }
    return out;
  }
  // Gives -1 while the picture shows none of the five frames, as before the first animation step.
  int Index() const {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (image->sprite() == frames[i]) return static_cast<int>(i);
    }
    return -1;
  }
  host::Image* image = nullptr;
  game::HotspotAnimator* animator = nullptr;
  std::vector<host::SpritePtr> frames;
};

TEST_F(Animators, ATriggerPlaysToTheLastFrameTheNextBackAndOneMidWayTurnsRound) {
  animator->soundPlayedOnPlay = "audio/drawer.wav";
  animator->TriggerAnimation();
  EXPECT_EQ(calls, (std::vector<std::string>{"clip audio/drawer.wav"}));
  // Six frames a second from the first tick (before it the picture has no frame), then it rests.
  EXPECT_EQ(Shown(1.5f), (std::vector<int>{-1, 0, 1, 2, 3, 4}));
  // The state still reads Play at rest on the last frame, so it does not mean that the picture is
  // moving.
  EXPECT_EQ(animator->animationState, game::HotspotAnimator::AnimationState::Play);

  animator->TriggerAnimation();
  EXPECT_EQ(calls.size(), 1u) << "closing plays no sound";
  EXPECT_EQ(Shown(1.5f), (std::vector<int>{4, 3, 2, 1, 0}));

  animator->TriggerAnimation();
  // At ten ticks a step, 33 ticks hold three steps: frames 0, 1 and 2 are shown and the index
  // moves on to 3.
  EXPECT_EQ(Shown(0.55f), (std::vector<int>{0, 1, 2}));
  // Turned round on the frame reached (the one the next tick shows), it goes back from there.
  ASSERT_EQ(animator->currentFrameIndex, 3);
  animator->TriggerAnimation();
  EXPECT_EQ(Shown(1.0f), (std::vector<int>{2, 3, 2, 1, 0}));
}

TEST_F(Animators, ReEnablingPutsItBackOnTheFirstFrameStopped) {
  animator->TriggerAnimation();
  Shown(1.0f);
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  EXPECT_EQ(animator->animationState, game::HotspotAnimator::AnimationState::Stop);
  EXPECT_EQ(animator->currentFrameIndex, 0);
  // The index is reset at once, but the picture keeps frame 4 until the next step draws frame 0.
  // Half a second is time for three steps, so staying on 0 shows that it has stopped.
  EXPECT_EQ(Shown(0.5f), (std::vector<int>{4, 0}));
}

}  // namespace

namespace {

using namespace scenariotest;

class Look : public ScenarioScreen {};

TEST_F(Look, ThePopupAndABareHotspotAreBuiltInTheThemeInUse) {
  game::Theme contrast;
  contrast.paper = {1, 1, 1, 1};
  contrast.ink = {0, 0, 0, 1};
  contrast.smallTextSize = 40;
  // Must come before Start and Add, because the popup and the hotspot take their colours and text
  // size when they are built.
  game::Theme::Use(contrast);
  Start();
  HotspotController* bare = Add(room, Spot("hs_bare", {{Type::AddHint, "HINT_ROPE"}}));
  EXPECT_EQ(popup->contextObjRect->GetComponent<host::Image>()->color(), contrast.paper);
  EXPECT_EQ(popup->contextText->color(), contrast.ink);
  EXPECT_EQ(popup->contextText->fontSize(), 40);
  EXPECT_EQ(ColourOf(bare), (host::Color{1, 1, 1, 0.9f}));  // the marker, in the theme's paper
}

}  // namespace
