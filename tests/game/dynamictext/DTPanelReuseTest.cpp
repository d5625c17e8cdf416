// A rebuild reuses the lines and components of the previous build. These tests compare a
// panel that was rebuilt (from a text that differs in words, placed words, selection, wrapping
// and collected hint words) against a fresh panel built once from the same text: what either
// shows, encodes, logs and announces must not tell them apart.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/core/events/DynamicTextEvents.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using game::DTDropinLabel;
using HintTypes = game::HintTypeDef::HintTypes;

// Builds a panel, calls SetText on it again, and checks that the second build carries nothing over
// from the first. The constructor fills the shared collaborator hooks and subscribes to the label
// events, so lookups answer from fixed rules and announcements land in `events`. Read turns a
// built panel into comparable strings, and LogTexts does the same for the log. Order matters: log
// and events are cleared right before the SetText under test and copied right after it, before a
// frame or a Read can add to them.
class DTPanelReuse : public dttest::DTWorld {
 protected:
  DTPanelReuse() {
    auto& hooks = game::DTCollaborators::Get();
    // Labels 1 and 2 get different kinds and other ids get none, so a reused label that kept the
    // kind of its former id shows up in the comparison.
    hooks.puzzleHintType = [](const std::string& pid) -> std::optional<HintTypes> {
      if (pid == "1") return HintTypes::Name;
      if (pid == "2") return HintTypes::Noun;
      return std::nullopt;
    };
    hooks.explorationElementIdOf = [](const host::GameObject&) { return std::optional<std::string>("elem"); };
    // Only the first argument decides. The set is looked up at the moment of the call, so a test
    // can add a spot after the panel is built.
    hooks.isHintspotCollected = [this](const std::string& id, const std::string&, const std::string&) {
      return collectedSpots.count(id) > 0;
    };
    auto& bus = game::EventHandler::Instance();
    // Only the kind of event is recorded, in order of arrival; which label sent it is not kept.
    bus.SubscribeTo<game::RegisterLabelEvent>(host::Delegate<void(const game::RegisterLabelEvent&)>(
        [this](const game::RegisterLabelEvent&) { events.push_back("register"); }));
    bus.SubscribeTo<game::DeRegisterLabelEvent>(host::Delegate<void(const game::DeRegisterLabelEvent&)>(
        [this](const game::DeRegisterLabelEvent&) { events.push_back("deregister"); }));
  }

  // Everything a caller can read of a built panel.
  struct Snapshot {
    std::vector<std::string> lines;
    std::string raw;
    std::vector<std::string> labels, hints;
    // The defaulted comparison covers all four members, so a field added to the snapshot is
    // compared without further work. PrintTo needs its own line for it.
    bool operator==(const Snapshot&) const = default;
    // GoogleTest finds this friend by argument-dependent lookup and prints a failed comparison
    // line by line instead of as raw bytes.
    friend void PrintTo(const Snapshot& s, std::ostream* os) {
      *os << "raw: " << s.raw;
      for (const auto& l : s.lines) *os << "\n  line: " << l;
      for (const auto& l : s.labels) *os << "\n  label: " << l;
      for (const auto& h : s.hints) *os << "\n  hint: " << h;
    }
  };
  // Label widths are part of the result, so call this after the frames that lay the panel out. It
  // calls GetRawText, which logs its result, so copy a log that is to be compared before calling
  // it.
  Snapshot Read(game::DTPanel* panel) {
    Snapshot s{LineTexts(panel), panel->GetRawText(), {}, {}};
    for (const auto& ref : panel->dropInLabelRefences) {
      DTDropinLabel* l = ref.Get();
      // The flags are written as digits without separators: selected, solved, drag allowed, the
      // hint kinds as a number, then four for the enabled and active parts. A differing digit in a
      // failure message is found by its place in that row.
      s.labels.push_back(l->GetPuzzleId() + "|" + l->textKey + "|" + l->GetText() + "|" + l->GetSolutiontext() + "|" +
                         std::to_string(l->IsSelected()) + std::to_string(l->IsSolved) + std::to_string(l->allowDragOn) +
                         std::to_string(static_cast<int>(l->GetAllowedHintTypes())) +
                         std::to_string(l->contentSizeFitter->enabled()) + std::to_string(l->solutionText->enabled()) +
                         std::to_string(l->selectedImage->activeSelf()) + std::to_string(l->hoverOverImageRoot->activeSelf()) +
                         "|" + std::to_string(l->transform()->rect().width));
    }
    for (const auto& ref : panel->hintReferences) {
      game::DTTextHint* h = ref.Get();
      std::string keys;
      // The separator keeps lists apart that would otherwise join to the same text: keys A and B
      // give "A;B;", a single key AB gives "AB;".
      for (const std::string& k : h->hints) keys += k + ";";
      s.hints.push_back(h->GetText() + "|" + h->collectHintTextKey + "|" + keys + "|" + std::to_string(h->isCollected) +
                        std::to_string(h->collectedGraphic->activeSelf()) + std::to_string(h->touchArea->gameObject()->activeSelf()) +
                        "|" + h->hintspotId() + "|" + h->explorationElementId);
    }
    return s;
  }
  // Order and repeats are kept, so a message logged twice by a rebuild and once by a fresh build
  // counts as a difference. Levels are left out.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) out.push_back(e.text);
    return out;
  }

  std::set<std::string> collectedSpots;
  std::vector<std::string> events;
};

TEST_F(DTPanelReuse, ARebuiltPanelIsLikeAFreshOneOfTheSameText) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  // The pairs are chosen so that old and new pieces disagree at the same place. When the labels
  // trade places, for instance, the first label goes from id 2 with a key and no selection to id 1
  // with another key, having been neither solved nor hovered in the text itself.
  const Case cases[] = {
      {"same text", "one [labelid=1] two [hint=K_NAME] three", "one [labelid=1] two [hint=K_NAME] three"},
      {"word placed and selected", "a [labelid=1,selected=true] b [labelid=2]", "a [labelid=1] b [labelid=2,textkey=K_NOUN]"},
      {"placed word taken out", "a [labelid=2,textkey=K_NOUN,showsolution=true] b", "a [labelid=2] b"},
      {"labels trade places", "[labelid=2,textkey=K_NOUN] x [labelid=1,selected=true]", "[labelid=1,textkey=K_NAME] x [labelid=2]"},
      {"fewer and other pieces", "w [image=eye] [hint=K_VERB,extrahint=K_NAME] [labelid=1] q\nsecond paragraph here",
       "w [labelid=2] [hint=K_NOUN,text=shown word]"},
      {"more paragraphs", "short", "first paragraph [labelid=1]\nsecond [hint=K_NAME]\nthird and last"},
      {"other wrapping", "tiny words only",
       "a much longer text that has to wrap over several lines of this narrow panel, with [labelid=1] and "
       "[hint=K_NAME] words in between, and some more words after them to fill yet another line"},
  };
  for (const Case& c : cases) {
    game::DTPanel* rebuilt = Panel(420);
    rebuilt->SetText(c.before, false);
    Step(2);
    // The player's traces on the first build: a collected word, a hovered and dragged label.
    if (!rebuilt->hintReferences.empty()) rebuilt->hintReferences[0]->SetCollected(true);
    // These marks are set on the objects and appear nowhere in the text, so only a reset during
    // the rebuild can remove them. Some first texts have no label or hint word, hence the checks
    // for empty lists.
    if (!rebuilt->dropInLabelRefences.empty()) {
      DTDropinLabel* l = rebuilt->dropInLabelRefences[0].Get();
      l->SetHoverEffect(true, true);
      l->SetPreSelected(true);
      l->IsSolved = true;
      l->onPress = [](DTDropinLabel*) { FAIL() << "a stale press callback survived"; };
    }
    // Cleared after the marks are set, so that only what the rebuild itself logs and announces is
    // compared.
    log.Clear();
    events.clear();
    rebuilt->SetText(c.after, false);
    const std::vector<std::string> rebuildLog = LogTexts();
    const std::vector<std::string> rebuildEvents = events;
    Step(2);

    // The fresh panel is created before the log is cleared; messages from creating it would have
    // no counterpart in the rebuild.
    game::DTPanel* fresh = Panel(420);
    log.Clear();
    events.clear();
    fresh->SetText(c.after, false);
    const std::vector<std::string> freshLog = LogTexts();
    Step(2);

    EXPECT_EQ(Read(rebuilt), Read(fresh)) << c.name;
    EXPECT_EQ(rebuildLog, freshLog) << c.name;
    // The old labels leave, then the new ones come, in text order.
    std::vector<std::string> expected;
    std::size_t before = 0, after = rebuilt->dropInLabelRefences.size();
    // Counts the label tags of the old text. Stepping one character past each match keeps strstr
    // from finding the same tag again, and a null result ends the loop. For "more paragraphs" this
    // gives 0 old labels and 1 new, so a single "register" is expected.
    for (const char* p = c.before; (p = std::strstr(p, "[labelid=")) != nullptr; ++p) ++before;
    expected.assign(before, "deregister");
    expected.insert(expected.end(), after, "register");
    EXPECT_EQ(rebuildEvents, expected) << c.name;
    for (const auto& ref : rebuilt->dropInLabelRefences) ref->onPress = nullptr;
    // The panels stay in the world, inactive. Whatever this logs or announces is dropped by the
    // clearing in the next case.
    rebuilt->gameObject()->SetActive(false);
    fresh->gameObject()->SetActive(false);
  }
}

TEST_F(DTPanelReuse, TheLabelManagerHoldsExactlyTheShownLabelsInBuildOrder) {
  game::DTPanel* panel = Panel(1400);
  panel->SetText("[labelid=1] a [labelid=2] b [labelid=3]", false);
  Step();
  panel->SetText("[labelid=3] a [labelid=1]", false);
  Step();
  // Pointers are compared, not ids: the manager must hold the very objects the panel shows, label
  // 3 before label 1. A label left from the first text or registered twice would make its list
  // longer.
  std::vector<DTDropinLabel*> shown, managed;
  for (const auto& ref : panel->dropInLabelRefences) shown.push_back(ref.Get());
  for (const auto& ref : manager->labels) managed.push_back(ref.Get());
  EXPECT_EQ(managed, shown);
}

TEST_F(DTPanelReuse, AReusedHintWordReadsItsRecordsAgainOnTheNextFrame) {
  game::DTPanel* panel = Panel(1400);
  panel->SetText("[hint=K_NAME] and [hint=K_VERB]", false);
  Step(2);
  panel->hintReferences[0]->SetCollected(true);
  panel->SetText("[hint=K_VERB] and [hint=K_NAME]", false);
  // The id and the collected spot are set after the build but before the next frame, which is when
  // the hint word looks them up. That is why both words still read as not collected just below.
  panel->hintReferences[1]->SetHintspotId("spot-of-name");
  collectedSpots.insert("spot-of-name");
  EXPECT_FALSE(panel->hintReferences[0]->isCollected);
  EXPECT_FALSE(panel->hintReferences[1]->isCollected);
  Step();
  // The first word may be the object that was marked collected as K_NAME. It now stands for K_VERB
  // and was given no collected spot, so it has to stay uncollected after the lookup too.
  EXPECT_FALSE(panel->hintReferences[0]->isCollected);
  EXPECT_TRUE(panel->hintReferences[1]->isCollected);
  EXPECT_EQ(panel->hintReferences[1]->explorationElementId, "elem");
}

TEST_F(DTPanelReuse, AReusedLabelRunsItsStartAgain) {
  game::DTPanel* panel = Panel(1400);
  panel->SetText("[labelid=7]", false);
  Step(2);
  // The solution data arrives after the build: the label fetches the kinds when it starts.
  game::DTCollaborators::Get().puzzleHintType = [](const std::string&) -> std::optional<HintTypes> { return std::nullopt; };
  panel->SetText("[labelid=1]", false);
  // The lookup in place during this build knows no kinds, so None is right here; Name would mean
  // an answer from the constructor's hook.
  EXPECT_EQ(panel->dropInLabelRefences[0]->GetAllowedHintTypes(), HintTypes::None);
  // Swapped in after SetText has returned, so Verb can only come from a lookup made in the
  // following frame, although the label may be an object that had already started once.
  game::DTCollaborators::Get().puzzleHintType = [](const std::string&) -> std::optional<HintTypes> { return HintTypes::Verb; };
  Step();
  EXPECT_EQ(panel->dropInLabelRefences[0]->GetAllowedHintTypes(), HintTypes::Verb);
}

TEST_F(DTPanelReuse, ComponentsLeftOverFromTheLastBuildTakeNoRoomInTheNewLines) {
  // A rebuilt line is laid out at once, at the width it had; centred, a left-over word still
  // taking part would push the line's words aside. (A fresh panel's lines get their width
  // from the panel's own layout pass, so it is read after a frame.)
  auto positions = [](game::DTPanel* panel) {
    std::vector<float> out;
    for (game::DTTextLine* line : Lines(panel)) {
      for (game::DTComponent* c : Components(line)) out.push_back(c->transform()->anchoredPosition().x);
    }
    return out;
  };
  const char* shorter = "two words\nand [labelid=1]";
  game::DTPanel* rebuilt = Panel(600);
  // Centring makes left-overs visible: with lines aligned to the left, an extra word at the end
  // would not move the words before it.
  rebuilt->overrideTextAlignment = host::TextAnchor::UpperCenter;
  // Both texts give two paragraphs, but this one has more pieces in each, so both lines are left
  // with components to spare after the rebuild.
  rebuilt->SetText("many more words on the first line\nand the [hint=K_NAME] second [labelid=1] [labelid=2]", false);
  Step(2);
  rebuilt->SetText(shorter, false);
  // Has to be read before the next Step, as a later layout pass could hide a wrong first one.
  const std::vector<float> atOnce = positions(rebuilt);
  game::DTPanel* fresh = Panel(600);
  fresh->overrideTextAlignment = host::TextAnchor::UpperCenter;
  fresh->SetText(shorter, false);
  Step(2);
  EXPECT_EQ(LineTexts(rebuilt), LineTexts(fresh));
  EXPECT_EQ(atOnce, positions(fresh));
  EXPECT_EQ(positions(rebuilt), positions(fresh));
}

TEST_F(DTPanelReuse, APanelsFontOverrideLastsOnlyForTheBuildsThatAskForIt) {
  // Words reused from a build with the panel's font and size override show the template's
  // look again once the override is gone, and take it anew when it comes back.
  auto looks = [](game::DTPanel* panel) {
    std::vector<std::string> out;
    for (game::DTTextLine* line : Lines(panel)) {
      for (game::DTComponent* c : Components(line)) {
        const host::Label* label = static_cast<game::DTText*>(c)->text.Get();
        out.push_back(label->fontPath() + "@" + std::to_string(label->fontSize()));
      }
    }
    return out;
  };
  const char* text = "three plain words [hint=K_NAME]";
  game::DTPanel* fresh = Panel(900);
  fresh->SetText(text, false);
  // The template's look is read from a panel that never had an override, so the test does not
  // depend on which font and size the template uses.
  const std::vector<std::string> plain = looks(fresh);
  game::DTPanel* panel = Panel(900);
  // The first round covers taking the override off, the second putting it back on words that had
  // returned to the template's look.
  for (int round = 0; round < 2; ++round) {
    // The overrides are read during a build, so they must be set before SetText and do not change
    // words already shown.
    panel->overrideFont = host::Font::SANS_PATH;
    panel->overrideTextSize = 20;
    panel->SetText(text, false);
    for (const std::string& look : looks(panel)) EXPECT_EQ(look, std::string(host::Font::SANS_PATH) + "@20");
    panel->overrideFont.clear();
    panel->overrideTextSize = -1;
    panel->SetText(text, false);
    EXPECT_EQ(looks(panel), plain) << "round " << round;
  }
}

TEST_F(DTPanelReuse, TheSelectedLabelOfTheLastBuildIsForgotten) {
  game::DTPanel* panel = Panel(1400);
  panel->SetText("[labelid=1,selected=true] [labelid=2]", false);
  ASSERT_NE(panel->GetSelectedDropInLabel(), nullptr);
  panel->SetText("[labelid=1] [labelid=2]", false);
  // The first label may be the same object as before, so a pointer kept from the last build would
  // still look usable; the panel has to drop it.
  EXPECT_EQ(panel->GetSelectedDropInLabel(), nullptr);
  panel->SetText("[labelid=1] [labelid=2,selected=true]", false);
  EXPECT_EQ(panel->GetSelectedDropInLabel(), panel->dropInLabelRefences[1].Get());
  EXPECT_FALSE(panel->dropInLabelRefences[0]->IsSelected());
}

}  // namespace
