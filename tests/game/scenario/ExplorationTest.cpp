// The exploration of a scenario: what each action of a hotspot press does, a dialog opening
// out of its hotspot and closing back into it, when a dialog counts as fully explored, moves
// between backgrounds, and the seen and collected records across a return to the scenario.
#include <gtest/gtest.h>

#include <functional>

#include "game/scenario/ExplorationBackground.h"
#include "game/scenario/HotspotAnimator.h"
#include "game/scenario/HotspotPrefab.h"
#include "game/scenario/ItemDiscoveryController.h"
#include "game/scenario/PanelSwitchArrowController.h"
#include "game/scenario/ZoomPanel.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/game/scenario/ExplorationFixture.h"

namespace {

using namespace explorationtest;

// Runs a built scenario by tapping its hotspots, words and backdrops, then reads the outcome from
// object states, the dialog and layer stacks, the log and the saved values. WatchEvents turns
// published events into text lines in `calls`, where the scene's sound cues also land, so a test
// can check what happened and in which order. A test builds the scene first, taps, lets frames
// pass until the animation in question is at the wanted point, and only then checks. Clearing
// `calls` midway limits a check to what follows it.
class Exploration : public ExplorationScene {
 public:
  // Records the events the tests below read, as lines of `calls`.
  void WatchEvents() {
    // The first word of a line names the kind of event and the rest carries its data. The tests
    // compare these strings exactly, so a change of wording here has to be made in the
    // expectations too.
    Watch<game::HintFoundAnimationEvent>([](const game::HintFoundAnimationEvent& e) { return "flight " + e.Data().textKey; });
    Watch<game::CardCollectionEvent>([](const game::CardCollectionEvent& e) { return "card " + e.Data(); });
    // The event can carry a null dialog; the "?" keeps the watcher from reading an id through a
    // null pointer.
    Watch<game::PushDialogEvent>([](const game::PushDialogEvent& e) {
      return std::string("push ") + (e.Data() != nullptr ? e.Data()->ElementId() : "?");
    });
    Watch<game::PopDialogEvent>([](const game::PopDialogEvent&) { return std::string("pop"); });
    Watch<game::ExplorationElementFadeInEvent>([](const game::ExplorationElementFadeInEvent& e) {
      return "fade " + e.MovingFromBackgroundName() + ">" + e.MovingToBackgroundName();
    });
    Watch<game::HotspotSeenEvent>([](const game::HotspotSeenEvent& e) {
      return "seen " + e.HotspotId() + " in " + e.ExplorationElementId();
    });
    // Discovered items are announced through a delegate list, not the event bus, so they need
    // their own hook. The position is reduced to a word: exactly {0, 0} gives "zero" and anything
    // else "hotspot", as in "item item_rope at hotspot".
    game::HotspotServices::OnItemDiscovered().Add(
        host::Delegate<void(const ActionData&, host::Vec2)>([this](const ActionData& a, host::Vec2 at) {
          calls.push_back(fmt::format("item {0} at {1}", a.actionValue, at == host::Vec2{} ? "zero" : "hotspot"));
        }));
  }
  // Matches whole lines only: "seen hs_desk" is not found when the recorded line is "seen hs_desk
  // in bg_room".
  bool Called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(calls.begin(), calls.end(), line)); }
  // Ten frames are enough for the opening animation to end, so callers find the dialog at rest and
  // at full size.
  void OpenDesk() {
    TapRoom("hs_desk");
    driver->Frames(10);
  }
  // Presses the backdrop only while the popup is really showing. The frames pass in either case,
  // so the caller continues with a settled screen.
  void ClosePopup() {
    if (popup.Get() != nullptr && popup->gameObject()->activeInHierarchy()) popup->OnBackgroundPressed();
    driver->Frames(15);
  }
};

// One row of the table: the actions given to a single hotspot, and the check that runs after it
// was pressed and the scene has settled.
struct ActionCase {
  const char* name;
  std::vector<ActionData> actions;
  std::function<void(Exploration&)> check;
};

// Each row gets a freshly built scene with its own hotspot in bg_room, so no slot, record or
// background carries over from the row before. WatchEvents stays outside the loop because another
// call would add a second item delegate and double its lines.
TEST_F(Exploration, EachActionOfAPressDoesWhatItsKindSays) {
  const auto stays = [](Exploration& t) {
    EXPECT_EQ(t.Shown(), "bg_room");
    EXPECT_TRUE(t.Element("bg_room")->activeSelf());
    EXPECT_FALSE(t.Element("bg_hall")->activeSelf());
  };
  // An anchored position of {0, 0} shows that the hall has arrived, not merely that it was
  // switched on.
  const auto slidesToHall = [](Exploration& t) {
    EXPECT_EQ(t.Shown(), "bg_hall");
    EXPECT_FALSE(t.Element("bg_room")->activeSelf());
    EXPECT_EQ(t.Element("bg_hall")->transform()->anchoredPosition(), (host::Vec2{0, 0}));
  };
  const std::vector<ActionCase> cases = {
      {"Navigation_Right a>b slides from a to b", {{Type::Navigation_Right, "bg_room>bg_hall"}}, slidesToHall},
      {"Navigation_Up a>b", {{Type::Navigation_Up, "bg_room>bg_hall"}}, slidesToHall},
      {"Navigation_Down a>b", {{Type::Navigation_Down, "bg_room>bg_hall"}}, slidesToHall},
      {"Navigation_Left a>b", {{Type::Navigation_Left, "bg_room>bg_hall"}}, slidesToHall},
      {"Navigation_Right with a alone moves nothing", {{Type::Navigation_Right, "bg_room"}}, stays},
      {"Navigation a>b moves nothing", {{Type::Navigation, "bg_room>bg_hall"}}, stays},
      {"Navigation_Right to an unknown background moves nothing", {{Type::Navigation_Right, "bg_room>bg_cellar"}}, stays},
      // The night room was never active, so it was not listening: it is woken before it is told.
      {"Navigation_Time cross-fades to a background that was never active",
       {{Type::Navigation_Time, "bg_room_night"}},
       [](Exploration& t) {
         EXPECT_NE(t.Element("bg_room_night")->GetComponent<game::ExplorationBackground>(), nullptr);
         // The line holds both names, so it also proves that the fade started from the background
         // that was showing.
         EXPECT_TRUE(t.Called("fade bg_room>bg_room_night"));
         EXPECT_EQ(t.Shown(), "bg_room_night");
         EXPECT_FALSE(t.Element("bg_room")->activeSelf());
         // Full alpha means the cross-fade has run to its end within the frames the loop waits.
         EXPECT_FLOAT_EQ(t.Element("bg_room_night")->GetComponent<host::CanvasGroup>()->alpha(), 1.0f);
       }},
      {"Navigation_Time to the background shown does nothing",
       {{Type::Navigation_Time, "bg_room"}},
       [stays](Exploration& t) {
         stays(t);
         EXPECT_FALSE(t.Called("fade bg_room>bg_room"));
       }},
      {"Context shows the popup at the hotspot",
       {{Type::Context, "CONTEXT_DRAWER"}},
       [](Exploration& t) {
         ASSERT_TRUE(t.popup->gameObject()->activeInHierarchy());
         // The action carries a text key; the popup has to show the text found for it, not the
         // key.
         EXPECT_EQ(t.popup->contextText->text(), "Empty.");
       }},
      {"OpenDialog then AddHint opens the dialog, then collects the word",
       {{Type::OpenDialog, "dlg_shelf"}, {Type::AddHint, "HINT_ROPE"}},
       [](Exploration& t) {
         EXPECT_TRUE(t.Dialog("dlg_shelf")->gameObject()->activeInHierarchy());
         // The whole list is compared, so order counts as well as content: the dialog is pushed
         // before the word flies, as the actions are listed, and the cues come after both.
         EXPECT_EQ(t.calls, (std::vector<std::string>{"push dlg_shelf", "flight HINT_ROPE", "cue hotspotClick",
                                                      "cue hotspotClick"}));
         EXPECT_TRUE(t.InSlots("HINT_ROPE"));
       }},
      {"an unknown dialog is logged and the next action still runs",
       {{Type::OpenDialog, "dlg_attic"}, {Type::AddHint, "HINT_KNIFE"}},
       [](Exploration& t) {
         EXPECT_TRUE(t.log->Contains(host::Log::Level::Error,
                                    "Could not find Dialog with ID: dlg_attic. Ensure that all Dialogs are added to the "
                                    "ExplorationController component, and that the ID matches the 'Action Value' on the "
                                    "Hotspot."));
         // HINT_KNIFE belongs to the action after the failing one, so finding it in the slots
         // shows that the error did not end the run through the actions.
         EXPECT_TRUE(t.InSlots("HINT_KNIFE"));
         EXPECT_TRUE(t.Called("flight HINT_KNIFE"));
       }},
      {"AddHint of a word already in the slots does not fly",
       {{Type::AddHint, "HINT_START"}},
       [](Exploration& t) {
         // HINT_START is in the slots before the press. The press must neither start a flight nor
         // add a second copy.
         EXPECT_FALSE(t.Called("flight HINT_START"));
         EXPECT_EQ(std::count(t.Slots().begin(), t.Slots().end(), "HINT_START"), 1);
       }},
      {"DiscoverItem announces the item at the hotspot, records it and saves",
       {{Type::DiscoverItem, "item_rope"}},
       [](Exploration& t) {
         EXPECT_TRUE(t.Called("item item_rope at hotspot"));
         EXPECT_EQ(t.Scenario()->discoveredItems, (std::vector<std::string>{"item_rope"}));
         EXPECT_EQ(t.Saved("discovereditems"), "item_rope");
       }},
      {"PlayAnimation triggers the animators of that id only",
       {{Type::PlayAnimation, "drawer"}},
       [](Exploration& t) {
         using State = game::HotspotAnimator::AnimationState;
         // The two lines below index into this list, so its size is asserted first. Index 0 is
         // "drawer" and index 1 is "lid", in the order the loop adds them.
         ASSERT_EQ(t.exploration->hotspotAnimators.size(), 2u);
         EXPECT_EQ(t.exploration->hotspotAnimators[0]->animationState, State::Play);
         EXPECT_EQ(t.exploration->hotspotAnimators[1]->animationState, State::Stop);
       }},
      {"PlayMusic plays the clip once", {{Type::PlayMusic, "audio/creak.ogg"}},
       [](Exploration& t) { EXPECT_TRUE(t.Called("clip audio/creak.ogg")); }},
      {"CardCollection names the card", {{Type::CardCollection, "card_3"}},
       [](Exploration& t) { EXPECT_TRUE(t.Called("card card_3")); }},
      {"CardCollection without a card publishes nothing", {{Type::CardCollection, ""}},
       [](Exploration& t) { EXPECT_FALSE(t.Called("card ")); }},
      {"an action of an unknown kind is skipped",
       {{static_cast<Type>(13), "HINT_LAMP"}, {Type::AddHint, "HINT_CUP"}},
       [](Exploration& t) {
         // The unknown action comes first, so the cup's arrival proves that it was skipped and did
         // not stop the rest.
         EXPECT_TRUE(t.InSlots("HINT_CUP"));
         EXPECT_FALSE(t.InSlots("HINT_LAMP"));
       }},
  };
  WatchEvents();
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    // Two animators: one the PlayAnimation action names, one it does not.
    for (const char* id : {"drawer", "lid"}) {
      // The animators are added after Build because they hang under its canvas and are registered
      // with its exploration controller.
      auto* animator = host::GameObject::Create(std::string("Animator_") + id, canvas)->AddComponent<game::HotspotAnimator>();
      animator->animationId = id;
      exploration->hotspotAnimators.emplace_back(animator);
    }
    host::GameObject* picture = host::GameObject::Find("Canvas/VisibleBackgrounds/bg_room/Picture");
    ASSERT_NE(picture, nullptr);
    // This hotspot joins a scene that is already running, so it gets two frames to start before it
    // is pressed.
    game::HotspotPrefab::Create(picture, Spot("hs_case", c.actions, {860, 480}));
    driver->Frames(2);
    // The night room has never been shown: it has not woken, so it is not listening.
    ASSERT_FALSE(Element("bg_room_night")->GetComponent<game::ExplorationBackground>()->initialStartCalled);
    // Drops whatever building the scene recorded; a row that compares the complete list would
    // otherwise fail on those lines.
    calls.clear();
    TapRoom("hs_case");
    // Thirty frames cover the slides, the fade and the popup, whose end states the checks read.
    driver->Frames(30);
    // Becoming seen is a side effect that these rows do not test. Searching with rfind from
    // position 0 can match only at the start of a line, which makes it a prefix test.
    std::erase_if(calls, [](const std::string& line) { return line.rfind("seen ", 0) == 0; });
    // A failed ASSERT inside a check returns only from that lambda, so the scene is still torn
    // down and the remaining rows still run.
    c.check(*this);
    TearDownScene();
  }
}

// A dialog grows out of the hotspot that opened it and shrinks back into it.
TEST_F(Exploration, ADialogOpensOutOfItsHotspotAndClosesBackIntoIt) {
  Build();
  WatchEvents();
  game::ExplorationDialog* desk = Dialog("dlg_desk");
  OpenDesk();
  // Only the body moves and scales. The backdrop is its sibling under the dialog and changes its
  // alpha instead.
  host::RectTransform* body = desk->DialogTransform.Get();
  host::GameObject* hotspot = host::GameObject::Find("Canvas/VisibleBackgrounds/bg_room/Picture/Hotspot:hs_desk");
  // The hotspot sits near the screen's top-left corner: the body started there.
  const host::Vec2 start = desk->anchoredHotspotPosition;
  // These loose bounds pin the start to the upper left, with x growing to the right and y upwards.
  // The closer comparison below could not tell if both of its sides were wrong in the same way.
  EXPECT_LT(start.x, -600);
  EXPECT_GT(start.y, 250);
  // The hotspot hangs under a background and the body under the dialog, so their local positions
  // cannot be compared directly. The world position is converted into the space of the body's
  // parent first.
  const host::Vec2 expected = body->parent()->InverseTransformPoint(hotspot->transform()->position());
  EXPECT_NEAR(start.x, expected.x, 1);
  EXPECT_NEAR(start.y, expected.y, 1);
  EXPECT_EQ(body->anchoredPosition(), (host::Vec2{0, 0}));
  EXPECT_EQ(body->localScale(), (host::Vec2{1, 1}));
  EXPECT_FLOAT_EQ(desk->CloseDialogImage->color().a, game::ExplorationDialog::BACKDROP_ALPHA);
  // The open dialog has to be on the dialog stack and its layer on top of the layer stack; presses
  // are judged against both.
  EXPECT_EQ(context->OpenDialogCount(), 1u);
  EXPECT_EQ(context->CurrentActiveDialog(), desk);
  EXPECT_EQ(context->CurrentActiveLayerKey(), "dlg_desk");

  // While it is open the room's hotspots are out of reach, and pressing its hotspot again
  // does nothing.
  calls.clear();
  desk->gameObject()->SetActive(true);
  // Calls the controller directly, because the open dialog would catch a tap meant for the room.
  // The refusal must therefore come from the controller itself.
  exploration->HandleHotspotClicked("hs_desk", {{Type::OpenDialog, "dlg_desk"}}, {0, 0});
  EXPECT_FALSE(Called("push dlg_desk"));

  TapBackdrop("dlg_desk");
  driver->Frames(3);
  // Three frames after the tap the dialog is still shrinking: it is marked as closing but not yet
  // switched off.
  EXPECT_TRUE(desk->IsClosing());
  driver->Frames(10);
  EXPECT_FALSE(desk->gameObject()->activeSelf());
  // The body ends where it started, within half a unit, while its scale must reach exactly zero.
  EXPECT_NEAR(body->anchoredPosition().x, start.x, 0.5f);
  EXPECT_NEAR(body->anchoredPosition().y, start.y, 0.5f);
  EXPECT_EQ(body->localScale(), (host::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(desk->CloseDialogImage->color().a, 0.0f);
  EXPECT_TRUE(Called("cue closeDialog"));
  // The message and the dialog id are joined without a space, and the expected text has to match
  // that.
  EXPECT_TRUE(log->Contains(host::Log::Level::Information, "CloseBackgroundAfterAnimationdlg_desk"));
  EXPECT_EQ(context->OpenDialogCount(), 0u);
  // Removing the dialog's layer uncovers the room's layer, which gives the room its focus back.
  EXPECT_EQ(context->CurrentActiveLayerKey(), "bg_room");
}

// A second press on the backdrop while the dialog shrinks would pop the dialog stack for a
// dialog that is no longer on it.
TEST_F(Exploration, APressOnTheBackdropDuringTheCloseIsIgnoredAndClosingAllEmptiesTheStack) {
  Build();
  WatchEvents();
  OpenDesk();
  calls.clear();
  TapBackdrop("dlg_desk");
  TapBackdrop("dlg_desk");  // three frames later, within the 0.1 s close
  driver->Frames(10);
  // Counted rather than looked up, since Called would also pass with two pops. Only one dialog was
  // open, so a second pop would have had nothing of its own to remove.
  EXPECT_EQ(Count("pop"), 1);
  EXPECT_EQ(Count("cue closeDialog"), 1);
  EXPECT_EQ(context->OpenDialogCount(), 0u);
  EXPECT_EQ(context->CurrentActiveLayerKey(), "bg_room");

  // Two dialogs open, the top one already closing: closing all leaves none open.
  exploration->HandleHotspotClicked("hs_any", {{Type::OpenDialog, "dlg_desk"}, {Type::OpenDialog, "dlg_shelf"}}, {960, 540});
  driver->Frames(10);
  ASSERT_EQ(context->OpenDialogCount(), 2u);
  // The shelf publishes its pop as soon as its close begins, not when the animation ends. Clearing
  // `calls` after this line leaves only the pops caused by closing all.
  Dialog("dlg_shelf")->OnBackgroundPressed();
  calls.clear();
  context->CloseAllOpenDialogsAndPopups();
  // Checked before any frame passes: the stack empties at once, while the dialogs themselves are
  // switched off some frames later.
  EXPECT_EQ(context->OpenDialogCount(), 0u);
  EXPECT_EQ(Count("pop"), 1);  // the desk's; the shelf had popped itself already
  driver->Frames(10);
  EXPECT_FALSE(Dialog("dlg_desk")->gameObject()->activeSelf());
  EXPECT_FALSE(Dialog("dlg_shelf")->gameObject()->activeSelf());
  EXPECT_EQ(context->CurrentActiveLayerKey(), "bg_room");
}

// A dialog closed while zoomed in opens again not zoomed: the zoom-out started by the close
// outlasts the close and is stopped when the dialog is switched off.
TEST_F(Exploration, ADialogClosedWhileZoomedOpensAgainUnzoomed) {
  Build();
  OpenDesk();
  game::ZoomPanel* zoom = Dialog("dlg_desk")->zoomPanel();
  ASSERT_NE(zoom, nullptr);
  zoom->ToggleZoom();
  driver->Frames(20);
  // Without this the test could pass on a dialog that had never zoomed in.
  ASSERT_TRUE(zoom->IsZoomed());
  TapBackdrop("dlg_desk");
  // Waits well past the end of the close, so the dialog has been switched off before it is opened
  // again.
  driver->Frames(30);
  OpenDesk();
  // Gives a leftover zoom animation time to show itself; checking straight after the opening could
  // miss it.
  driver->Frames(20);
  EXPECT_FALSE(zoom->IsZoomed());
  EXPECT_FLOAT_EQ(zoom->CurrentScale(), 1.0f);
  EXPECT_EQ(zoom->ScrollTarget()->anchoredPosition(), (host::Vec2{0, 0}));
}

// The desk has two hotspots and a text with two words: its opening hotspot counts as seen
// only once all four are done, at once when the last was a word, otherwise when it closes.
TEST_F(Exploration, ADialogReportsItsHotspotSeenOnlyWhenEverythingInItIsDone) {
  Build();
  WatchEvents();
  OpenDesk();
  // The words are indexed with 0 and 1 below, so both must exist.
  ASSERT_EQ(Words("dlg_desk").size(), 2u);
  calls.clear();
  TapInDialog("dlg_desk", "hs_lamp");
  TapInDialog("dlg_desk", "hs_drawer");
  // The drawer opens the context popup over the dialog. Left open, it would catch the tap meant
  // for the word.
  ClosePopup();
  TapWord(Words("dlg_desk")[0]);
  // Three of the four steps are done here: the lamp, the drawer and one word.
  EXPECT_FALSE(Called("seen hs_desk in bg_room"));

  // Closing before the last word reports nothing.
  TapBackdrop("dlg_desk");
  driver->Frames(15);
  EXPECT_FALSE(Called("seen hs_desk in bg_room"));
  EXPECT_FALSE(exploration->CheckRecordedHotspots("hs_desk", "bg_room"));

  OpenDesk();
  // The steps done before the close still count, so this single word completes the set. No frames
  // are waited and the dialog stays open, which shows that the report comes at once.
  TapWord(Words("dlg_desk")[1]);
  EXPECT_TRUE(Called("seen hs_desk in bg_room"));
  EXPECT_TRUE(exploration->CheckRecordedHotspots("hs_desk", "bg_room"));
  auto* hotspot = host::GameObject::Find("Canvas/VisibleBackgrounds/bg_room/Picture/Hotspot:hs_desk")
                      ->GetComponent<game::HotspotController>();
  EXPECT_TRUE(hotspot->IsHotspotSeen());
  // Entries stand in the order they were seen, as pairs of hotspot id and element id. The desk's
  // own hotspot comes last because it depends on the other two, and it is recorded once.
  EXPECT_EQ(exploration->seenHotspots,
            (std::vector<std::pair<std::string, std::string>>{
                {"hs_lamp", "dlg_desk"}, {"hs_drawer", "dlg_desk"}, {"hs_desk", "bg_room"}}));
  // Words are kept in a record of their own and do not appear among the seen hotspots.
  EXPECT_EQ(exploration->collectedHintspots.size(), 2u);
}

// The same four steps with the words first. The last step is then a hotspot, so the report has to
// wait although nothing is left to do.
TEST_F(Exploration, ADialogWhoseLastStepWasAHotspotReportsWhenItCloses) {
  Build();
  WatchEvents();
  OpenDesk();
  TapWord(Words("dlg_desk")[0]);
  TapWord(Words("dlg_desk")[1]);
  TapInDialog("dlg_desk", "hs_lamp");
  TapInDialog("dlg_desk", "hs_drawer");
  ClosePopup();
  EXPECT_FALSE(Called("seen hs_desk in bg_room"));
  TapBackdrop("dlg_desk");
  driver->Frames(15);
  EXPECT_TRUE(Called("seen hs_desk in bg_room"));
}

// A tap on a way out while the scene still slides would measure from a background on its way.
TEST_F(Exploration, ANavigationTapDuringASlideIsIgnored) {
  Build();
  TapRoom("hs_door");
  driver->Frames(1);
  // Confirms that one frame has left the slide under way; otherwise the taps below would test an
  // ordinary move.
  ASSERT_TRUE(Scenario()->IsMovingBetweenBackgrounds());
  // The way back is tried twice, once as a tap on the screen and once as a direct call, so the
  // controller must refuse it even when the pointer is not involved.
  driver->Tap("Canvas/VisibleBackgrounds/bg_hall/Picture/Hotspot:hs_back");
  exploration->HandleHotspotClicked("hs_back", {{Type::Navigation_Left, "bg_hall>bg_room"}}, {0, 0});
  driver->Frames(30);
  // Had either attempt gone through, the room would be showing again by now.
  EXPECT_EQ(Shown(), "bg_hall");
  EXPECT_FALSE(Element("bg_room")->activeSelf());
  EXPECT_EQ(Element("bg_hall")->transform()->anchoredPosition(), (host::Vec2{0, 0}));
  // Once it has come to rest, the way back works.
  TapHotspot("Canvas/VisibleBackgrounds/bg_hall/Picture", "hs_back");
  driver->Frames(30);
  EXPECT_EQ(Shown(), "bg_room");
}

// Item slots of thinking elements that have never been shown are not listening yet; the saved
// discoveries still reach them, silently.
TEST_F(Exploration, SavedDiscoveriesReachItemSlotsThatWereNeverActive) {
  {
    // A separate store writes the record, and the block ends its life before the scenario opens
    // the same file.
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    saved.SetString(std::string(KEY_PREFIX) + "discovereditems", "item_rope");
    saved.Save();
  }
  // Restart loads the saved values but also brings up a scene without item slots. That scene is
  // torn down so that Build can make one that has them.
  Restart();
  TearDownScene();
  game::ItemDiscoveryController* slot = nullptr;
  game::ItemDiscoveryController* other = nullptr;
  Build([&](host::GameObject* root) {
    host::GameObject* thinking = host::GameObject::Create("Thinking", root);
    // Switched off before the slots are added, so neither slot ever wakes during the test.
    thinking->SetActive(false);
    slot = host::GameObject::Create("Slot", thinking)->AddComponent<game::ItemDiscoveryController>();
    slot->itemId = "item_rope";
    other = host::GameObject::Create("Other", thinking)->AddComponent<game::ItemDiscoveryController>();
    other->itemId = "item_knife";
  });
  EXPECT_TRUE(slot->IsItemDiscovered());
  // The second slot names an item that was not saved, which rules out that all slots are simply
  // marked as discovered.
  EXPECT_FALSE(other->IsItemDiscovered());
  // Silent means that restoring a discovery opens no popup.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// What the player saw and collected is saved as it happens and shown again on return.
TEST_F(Exploration, SeenHotspotsAndCollectedWordsAreSavedAndRestoredOnReturn) {
  Build();
  OpenDesk();
  TapInDialog("dlg_desk", "hs_lamp");
  // Kept as a copy of the id, since the word object does not outlive the restart and the id is
  // needed to find the record again.
  const std::string collected = Words("dlg_desk")[0]->hintspotId();
  TapWord(Words("dlg_desk")[0]);
  // The same word again: still one record, saved again.
  exploration->HandleHintspotsCollectedEvent(
      game::HintspotsCollectedEvent(collected, "0_Panel_DESK_TEXT", "dlg_desk"));
  EXPECT_EQ(exploration->collectedHintspots.size(), 1u);
  // A seen hotspot is stored as its id, an equals sign and the id of its element.
  EXPECT_EQ(Saved("seenhotspots"), "hs_lamp=dlg_desk");
  EXPECT_NE(Saved("collectedhintspots").find(collected), std::string::npos);

  Restart();
  EXPECT_TRUE(exploration->isAllLoaded);
  EXPECT_TRUE(exploration->CheckRecordedHotspots("hs_lamp", "dlg_desk"));
  // The id alone is not enough: the same lamp in another element has no record.
  EXPECT_FALSE(exploration->CheckRecordedHotspots("hs_lamp", "bg_room"));
  EXPECT_TRUE(exploration->CheckRecordedHintSpots(collected, "0_Panel_DESK_TEXT", "dlg_desk"));
  OpenDesk();
  // Looked up anew because the restart has replaced the scene's objects.
  auto* lamp = host::GameObject::Find("Canvas/Dialogs/dlg_desk/DialogTransform/Viewport/Content/Picture/Hotspot:hs_lamp")
                   ->GetComponent<game::HotspotController>();
  EXPECT_TRUE(lamp->IsHotspotSeen());
  ASSERT_EQ(Words("dlg_desk").size(), 2u);
  // The word must get the same id when the text is built again, or its saved record would no
  // longer match it.
  EXPECT_EQ(Words("dlg_desk")[0]->hintspotId(), collected);
  EXPECT_TRUE(Words("dlg_desk")[0]->isCollected);
  EXPECT_FALSE(Words("dlg_desk")[1]->isCollected);
}

TEST_F(Exploration, TheArrowTogglesTheThinkingPanelAndTurnsToPointTheWayBack) {
  game::PanelSwitchArrowController* arrow = nullptr;
  Build([&](host::GameObject* root) {
    host::GameObject* button = host::GameObject::Create("Arrow", root);
    button->transform()->SetSizeDelta({120, 120});
    button->AddComponent<host::Image>();
    button->AddComponent<host::Button>();
    auto* holder = host::GameObject::Create("ArrowController", root);
    // The controller is held inactive until its button is assigned, so it wakes with the reference
    // already in place.
    holder->SetActive(false);
    arrow = holder->AddComponent<game::PanelSwitchArrowController>();
    arrow->switchButton = button;
    holder->SetActive(true);
  });
  driver->Tap("Canvas/Arrow");
  EXPECT_TRUE(Scenario()->IsThinkingPanelVisable());
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "cue panelToggleArrowClick") != calls.end());
  driver->Frames(70);
  // Seventy frames let the turn finish, so the angle can be compared with the end value almost
  // exactly.
  EXPECT_NEAR(arrow->switchButton->transform()->localRotation(), game::PanelSwitchArrowController::thinkingRot, 0.001f);
  driver->Tap("Canvas/Arrow");
  driver->Frames(70);
  EXPECT_FALSE(Scenario()->IsThinkingPanelVisable());
  EXPECT_NEAR(arrow->switchButton->transform()->localRotation(), game::PanelSwitchArrowController::exploringRot, 0.001f);
}

TEST_F(Exploration, ThePrefabsNameWhatAPlayerActsOnAndShowAMissingPictureAsBroken) {
  Build();
  EXPECT_NE(host::GameObject::Find("Canvas/VisibleBackgrounds/bg_room/Picture/Hotspot:hs_desk"), nullptr);
  host::GameObject* desk = Element("dlg_desk");
  EXPECT_FALSE(desk->activeSelf());
  // Other tests and the driver reach objects through these names, so renaming a part of a prefab
  // breaks their lookups.
  for (const char* path : {"CloseDialogImage", "DialogTransform/Viewport/Content/Picture/Text0",
                           "DialogTransform/Viewport/Content/Picture/Hotspot:hs_lamp"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(desk->FindChild(path), nullptr);
  }
  // The qualifier is needed: inside the test, plain Element finds the fixture's member, which
  // looks up a built object and hides the function that makes setup data.
  ExplorationElementSetupData broken = explorationtest::Element("bg_broken", game::ExplorationElementType::Background, {});
  broken.backgroundParameters.backgroundAsset = "art/no_such_picture.svg";
  host::GameObject* built = game::ExplorationPrefabs::Background(canvas, broken);
  auto* image = built->transform()->GetChild(0)->gameObject()->GetComponent<host::Image>();
  // A picture that cannot be loaded still yields a sprite, flagged as missing, so the image is not
  // left with a null pointer.
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_TRUE(image->sprite()->missing());
  EXPECT_EQ(built->GetComponent<game::ExplorationBackground>()->ElementId(), "bg_broken");
}

}  // namespace
