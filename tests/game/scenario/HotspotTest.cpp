// Hotspots: what a press hands on and publishes for each kind of action, the seen state from
// the record and its look, and a dialog's opening hotspot waiting for its dialog.
#include <gtest/gtest.h>

#include "game/scenario/HotspotLook.h"
#include "game/scenario/HotspotTimeNavigation.h"
#include "host/ui/Button.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;

// Presses hotspots on a small screen with a room and a desk, and compares the recorded lines, the
// seen flag and the colour with what each kind of action should give. Hotspots are added to an
// element, given a few frames to start and then tapped. Where a test needs saved records or a
// dialog controller, it supplies them through replaced services and its own event handlers. The
// last test covers the row of buttons that switches between moments and wakes it directly, without
// any tap.
class Hotspots : public ScenarioScreen {};

// Holds what a first press should record. The first entry of `firstPress` is the sound cue; a
// second, if present, is the seen or the referral line. The check of the repeated press relies on
// that order.
struct PressCase {
  const char* name;
  std::vector<ActionData> actions;
  std::vector<std::string> firstPress;  // after the "clicked" line
  bool seen;
};

// Each case is pressed twice: the first press must give the listed lines and the final seen state,
// the second only what still applies afterwards.
TEST_F(Hotspots, APressHandsOnItsActionsInOrderAndEachKindOfHotspotBecomesSeenItsOwnWay) {
  const std::vector<PressCase> cases = {
      {"a word", {{Type::AddHint, "HINT_ROPE"}}, {"cue hotspotClick", "seen hs in bg_room"}, true},
      {"every kind that fulfils the press",
       {{Type::Context, "CONTEXT_ROPE"},
        {Type::DiscoverItem, "item_rope"},
        {Type::PlayAnimation, "drawer"},
        {Type::PlayMusic, "audio/creak.wav"},
        {Type::CardCollection, "card_3"},
        {Type::Navigation, "bg_room>bg_hall"}},
       {"cue hotspotClick", "seen hs in bg_room"},
       true},
      // Moving to another room is a fulfilled press like any other; it sounds as a move.
      {"a move", {{Type::Navigation_Right, "bg_room>bg_hall"}}, {"cue roomChange", "seen hs in bg_room"}, true},
      // The dialog decides: the hotspot only names itself as the dialog's parent.
      {"a dialog and a word",
       {{Type::AddHint, "HINT_ROPE"}, {Type::OpenDialog, "dlg_desk"}},
       {"cue hotspotClick", "referral hs to dlg_desk"},
       false},
      {"a time switch", {{Type::Navigation_Time, "bg_room_night"}, {Type::AddHint, "HINT_ROPE"}}, {"cue timeSwitch"}, false},
  };
  Start();
  std::vector<HotspotController*> hotspots;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The hotspots share one id, so each gets its own holder and is reached by path, such as
    // Room/Case2/Hotspot:hs. Steps of 240 put the five at x = 40, 280, 520, 760 and 1000, which
    // keeps them apart.
    HotspotSetupData data = Spot("hs", cases[i].actions, {40 + 240 * static_cast<int>(i), 100});
    host::GameObject* holder = host::GameObject::Create(fmt::format("Case{0}", i), room);
    // The holder fills the room, so positions inside it count as positions in the room.
    holder->transform()->StretchToParent();
    hotspots.push_back(Add(holder, data));
  }
  driver.Frames(2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    calls.clear();
    const std::string path = fmt::format("Room/Case{0}", i);
    Tap("hs", path);
    // The click is handed on before the cue and before anything is published. An action is written
    // as its number and value, so the first case expects "clicked hs [3:HINT_ROPE]".
    std::vector<std::string> expected = {"clicked hs [" + Describe(cases[i].actions) + "]"};
    expected.insert(expected.end(), cases[i].firstPress.begin(), cases[i].firstPress.end());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(hotspots[i]->IsHotspotSeen(), cases[i].seen);
    // The colour must agree with the flag, for the cases that stay unseen as well.
    EXPECT_EQ(ColourOf(hotspots[i]),
              cases[i].seen ? game::HotspotLook::BareComplete() : game::HotspotLook::BareIncomplete());
    // The click also passes on where the hotspot is, and that has to be the hotspot's own
    // position.
    EXPECT_EQ(lastClickAt, hotspots[i]->transform()->position());
    popup->OnBackgroundPressed();  // a Context action opened it over the room

    // Again: the actions go out again (the controller decides what is new), nothing else is
    // published for a seen hotspot, and an unseen one refers to its dialog again.
    calls.clear();
    Tap("hs", path);
    // Keeps the click and the cue. A seen word expects just these two, while the unseen dialog
    // case gets its referral line back. The size check matters for the time switch, which has a
    // cue and no second entry to read.
    expected.resize(2);
    if (!cases[i].seen && cases[i].firstPress.size() > 1) expected.push_back(cases[i].firstPress[1]);
    EXPECT_EQ(calls, expected);
    popup->OnBackgroundPressed();
  }
}

TEST_F(Hotspots, OneWithoutAnIdOrOutsideAnyElementNeverBecomesSeenByItsPress) {
  Start();
  HotspotController* nameless = Add(room, Spot("", {{Type::AddHint, "HINT_ROPE"}}, {100, 100}));
  HotspotController* loose = Add(canvas, Spot("hs_loose", {{Type::AddHint, "HINT_ROPE"}}, {600, 100}));
  driver.Frames(2);
  driver.Tap("Canvas/Room/Hotspot:");
  driver.Tap("Canvas/Hotspot:hs_loose");
  // Both presses still hand on their actions and sound their cue. What is missing is a seen line,
  // since a record needs both a hotspot id and an element.
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked  [3:HINT_ROPE]", "cue hotspotClick",
                                             "clicked hs_loose [3:HINT_ROPE]", "cue hotspotClick"}));
  EXPECT_FALSE(nameless->IsHotspotSeen());
  EXPECT_FALSE(loose->IsHotspotSeen());
}

TEST_F(Hotspots, AnUnknownClickCueIsLoggedAndThePressGoesOn) {
  Start();
  HotspotController* hotspot = Add(room, Spot("hs", {{Type::AddHint, "HINT_ROPE"}}));
  // A value outside the enum makes the choice of cue fail while the rest of the press stays
  // ordinary.
  hotspot->soundOnClick = static_cast<HotspotController::SoundOnClick>(7);
  driver.Frames(2);
  Tap("hs");
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "Undefined SoundOnClick value: 7"));
  // Only the cue line is absent; the click goes out and the hotspot still becomes seen.
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked hs [3:HINT_ROPE]", "seen hs in bg_room"}));
}

// The record keys a hotspot by its id with the element it was seen in: the same id in
// another element is a different hotspot and stays unseen.
TEST_F(Hotspots, TheRecordIsReadOnceTheProfileAndTheRecordsAreLoaded) {
  // Captured by reference, so setting it later in the test changes what the hotspots are told.
  bool loaded = false;
  const std::map<std::string, std::string> record = {{"hs_lamp", "dlg_desk"}, {"hs_clock", "bg_room"}};
  auto& services = game::HotspotServices::Current();
  services.isExplorationLoaded = [&loaded] { return loaded; };
  // Both parts must match: hs_lamp is recorded for dlg_desk only, so asking for it with another
  // element gives false.
  services.checkRecordedHotspots = [&record](const std::string& id, const std::string& element) {
    auto it = record.find(id);
    return it != record.end() && it->second == element;
  };
  host::GameObject* shelf = host::GameObject::Create("Shelf", canvas);
  HotspotController* lampOnDesk = Add(desk, Spot("hs_lamp", {{Type::AddHint, "HINT_LAMP"}}));
  HotspotController* lampOnShelf = Add(shelf, Spot("hs_lamp", {{Type::AddHint, "HINT_LAMP"}}));
  HotspotController* clock = Add(room, Spot("hs_clock", {{Type::Context, "CONTEXT_CLOCK"}}));
  // A time switch keeps the look the scene gives it, whatever the record says.
  HotspotController* window = Add(room, Spot("hs_clock", {{Type::Navigation_Time, "bg_room_night"}}, {600, 200}));
  Start();
  // The desk starts hidden, and its lamp can only read the record while it is active.
  desk->SetActive(true);
  driver.Frames(3);
  // Three frames have passed with the records not yet loaded, so nothing may have been taken from
  // them.
  EXPECT_FALSE(clock->IsHotspotSeen());

  loaded = true;
  // One frame after the flag turns true is enough for the waiting hotspots to read the record.
  driver.Frames(1);
  EXPECT_TRUE(lampOnDesk->IsHotspotSeen());
  EXPECT_EQ(ColourOf(lampOnDesk), game::HotspotLook::BareComplete());
  EXPECT_FALSE(lampOnShelf->IsHotspotSeen());
  EXPECT_EQ(ColourOf(lampOnShelf), game::HotspotLook::BareIncomplete());
  EXPECT_TRUE(clock->IsHotspotSeen());
  // Its id and element both match a recorded entry, so only its kind keeps it unseen. It has still
  // learned which element it belongs to, as the next check shows.
  EXPECT_FALSE(window->IsHotspotSeen());
  EXPECT_EQ(window->parentExplorationElementId, "bg_room");
  EXPECT_TRUE(calls.empty()) << "restoring publishes nothing";
}

TEST_F(Hotspots, OneHiddenBeforeTheRecordsLoadedReadsThemWhenShownAgain) {
  bool loaded = false;
  auto& services = game::HotspotServices::Current();
  services.isExplorationLoaded = [&loaded] { return loaded; };
  // Answers yes to any question, so the lamp's state depends only on when it gets to ask.
  services.checkRecordedHotspots = [](const std::string&, const std::string&) { return true; };
  HotspotController* lamp = Add(desk, Spot("hs_lamp", {{Type::AddHint, "HINT_LAMP"}}));
  Start();
  desk->SetActive(true);
  driver.Frames(1);
  // Hiding the desk interrupts the lamp's wait. The records load meanwhile, and the lamp stays
  // unseen until it is shown and starts to wait again.
  desk->SetActive(false);
  loaded = true;
  driver.Frames(2);
  EXPECT_FALSE(lamp->IsHotspotSeen());
  desk->SetActive(true);
  driver.Frames(1);
  EXPECT_TRUE(lamp->IsHotspotSeen());
}

TEST_F(Hotspots, TheSeenLookEntersTheAnimatorStateNamedForIt) {
  auto controller = std::make_shared<host::AnimatorController>();
  // Two states without clips are enough, as only the name of the current state is read. Idle is
  // the one the animator begins in.
  controller->states.push_back({"Idle", nullptr, 1});
  controller->states.push_back({"Glint", nullptr, 1});
  HotspotController* hotspot = Add(room, Spot("hs", {{Type::AddHint, "HINT_ROPE"}}));
  auto* animator = hotspot->gameObject()->AddComponent<host::Animator>();
  animator->SetController(controller);
  hotspot->spriteSheetAnimator = animator;
  // Has to equal the name of a state in the controller, since the state is entered by name.
  hotspot->animationWhenComplete = "Glint";
  Start();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Tap("hs");
  driver.Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Glint");
}

// The exploration controller's part, stood in for here: it tells the opening hotspot once
// every hotspot of the dialog has been seen. Until then the opening hotspot stays unseen,
// however often it is pressed.
TEST_F(Hotspots, ADialogsOpeningHotspotCountsAsSeenOnlyOnceItsDialogReportsEveryChildSeen) {
  // A set, so pressing the same child again cannot count twice. The dialog is complete when this
  // set equals `children`.
  std::set<std::string> seenInDesk;
  const std::set<std::string> children = {"hs_inkwell", "hs_letter"};
  std::string parent;
  EventHandler& bus = EventHandler::Instance();
  // Remembers which hotspot referred to the dialog. The referral arrives with the opening press,
  // so the name is known before any child can be seen.
  bus.SubscribeTo<game::HotspotClickRefferalEvent>(host::Delegate<void(const game::HotspotClickRefferalEvent&)>(
      [&parent](const game::HotspotClickRefferalEvent& e) { parent = e.HotspotId(); }));
  bus.SubscribeTo<game::HotspotSeenEvent>(
      host::Delegate<void(const game::HotspotSeenEvent&)>([&](const game::HotspotSeenEvent& e) {
        // Also ends the chain: the report makes the opener publish its own seen event, which names
        // bg_room and returns here.
        if (e.ExplorationElementId() != "dlg_desk") return;
        seenInDesk.insert(e.HotspotId());
        if (seenInDesk == children) EventHandler::Instance().Publish(game::DialogChildsSeenEvent(parent, "dlg_desk"));
      }));
  HotspotController::OnHotspotClicked().Add(
      host::Delegate<void(const std::string&, const std::vector<ActionData>&, host::Vec2)>(
          [this](const std::string&, const std::vector<ActionData>& actions, host::Vec2) {
            // Opens the desk only if it is closed, so a press that reaches an opener while the
            // desk is up does not open it twice.
            if (actions.front().actionType == Type::OpenDialog && !desk->activeSelf()) OpenDesk();
          }));

  HotspotController* opener = Add(room, Spot("hs_desk", {{Type::OpenDialog, "dlg_desk"}}));
  // Opens a different dialog, to show that the report reaches only the hotspot it names.
  HotspotController* other = Add(room, Spot("hs_chair", {{Type::OpenDialog, "dlg_chair"}}, {600, 200}));
  Add(desk, Spot("hs_inkwell", {{Type::AddHint, "HINT_INK"}}, {300, 300}));
  Add(desk, Spot("hs_letter", {{Type::AddHint, "HINT_LETTER"}}, {700, 300}));
  Start();

  Tap("hs_desk");
  Tap("hs_inkwell", "Desk");
  // One of the two children has been seen at this point, so closing must not complete the opener.
  CloseDesk();
  EXPECT_FALSE(opener->IsHotspotSeen());
  // Opens the desk again and repeats the referral; the child seen earlier stays in the set.
  Tap("hs_desk");
  EXPECT_FALSE(opener->IsHotspotSeen());

  calls.clear();
  Tap("hs_letter", "Desk");
  // The opener's line comes last because the report is published while the letter's own seen event
  // is being handled.
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked hs_letter [3:HINT_LETTER]", "cue hotspotClick",
                                             "seen hs_letter in dlg_desk", "seen hs_desk in bg_room"}));
  EXPECT_TRUE(opener->IsHotspotSeen());
  EXPECT_EQ(ColourOf(opener), game::HotspotLook::BareComplete());
  EXPECT_FALSE(other->IsHotspotSeen()) << "the report names one parent hotspot";

  // Once seen, the opener no longer refers to its dialog.
  CloseDesk();
  calls.clear();
  Tap("hs_desk");
  // A press on a seen opener still hands on its action and sounds its cue, but sends no referral.
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked hs_desk [2:dlg_desk]", "cue hotspotClick"}));
}

}  // namespace

namespace {

using namespace scenariotest;

// Uses the screen only for its room, driver and log; the row of buttons is made by the test
// itself.
class TimeNavigation : public ScenarioScreen {};

// Three moments, the middle one shown; the third button is missing from the list.
TEST_F(TimeNavigation, TheShownMomentsButtonIsLockedAndFramedAndAMissingEntryIsLoggedAlone) {
  host::GameObject* row = host::GameObject::Create("Times", room);
  // The row stays inactive while its lists are filled, because the component works on them once it
  // wakes.
  row->SetActive(false);
  auto* navigation = row->AddComponent<game::HotspotTimeNavigation>();
  std::vector<host::Button*> buttons;
  std::vector<host::GameObject*> frames;
  for (int k = 0; k < 3; ++k) {
    buttons.push_back(host::GameObject::Create(fmt::format("Time{0}", k), row)->AddComponent<host::Button>());
    frames.push_back(host::GameObject::Create(fmt::format("Frame{0}", k), buttons.back()->gameObject()));
    navigation->selectFrameImages.push_back(frames.back());
  }
  // Two buttons against three frames: index 2 has a frame but no button, which is the missing
  // entry.
  navigation->buttons = {buttons[0], buttons[1]};
  navigation->selectedIndex = 1;
  // Switched on beforehand, so the check below proves that the frame of a moment not shown is
  // turned off.
  frames[0]->SetActive(true);
  row->SetActive(true);
  driver.Frames(1);
  EXPECT_TRUE(buttons[0]->interactable());
  EXPECT_FALSE(frames[0]->activeSelf());
  // Index 1 is the selected moment. Its button is locked because pressing it would lead to the
  // moment already showing.
  EXPECT_FALSE(buttons[1]->interactable());
  EXPECT_TRUE(frames[1]->activeSelf());
  EXPECT_TRUE(buttons[2]->interactable()) << "left as the scene made it";
  // Exactly one error: the gap is reported once, and the two complete entries are still set up.
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "HotspotTimeNavigation has null entry in list."));
}

}  // namespace
