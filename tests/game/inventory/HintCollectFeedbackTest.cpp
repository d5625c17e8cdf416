// A collected word flies from where it was tapped to the inventory's open button; the button
// counts it only when it lands. Words collected together fly one after the other, and a word
// already in the inventory under its collected key does not fly at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/inventory/HintCollectAnimationController.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "tests/game/inventory/InventoryTestWorld.h"

namespace {

using game::HintCollectAnimationController;
using host::Vec2;

constexpr float DT = host::headless::HeadlessBackend::FRAME_DT;
// The dialog's hint words, in text order.
constexpr int W_OAR = 0, W_OARS = 2, W_OARS_AGAIN = 3;

class HintFlights : public inventorytest::InventoryWorld {
 protected:
  HintFlights() {
    // The words of this dialog (a plain text panel collects a word by what it shows): "oars"
    // is collected as "oar".
    ReloadHintKinds(std::string(inventorytest::HINT_TABLE) + "oar,Noun,\noars,Noun,oar\nboat,Noun,\n");
    auto& text = game::DTCollaborators::Get();
    text.getText = [](const std::string&, const std::string& key) {
      auto it = inventorytest::Words().find(key);
      return it == inventorytest::Words().end() ? key : it->second;
    };
    // The scenario controller's part: the word, under its collected key, into the lowest free slot.
    text.isHintInSlots = [this](const std::string& key) { return Holds(key); };
    text.addHint = [this](const std::string& key, bool) {
      const std::string collected = game::GameDataLoader::GetCollectedHintKey(key);
      if (Holds(collected)) return;
      std::vector<std::string> slots = Slots();
      for (std::string& s : slots) {
        if (s.empty()) {
          s = collected;
          break;
        }
      }
      profile->SaveHintSlots(*scenario, slots, false);
    };
    game::EventHandler::Instance().SubscribeTo<game::HintFoundEvent>(
        host::Delegate<void(const game::HintFoundEvent&)>([this](const game::HintFoundEvent& e) {
          landed.push_back(e.Data());
          landedAtFrame.push_back(frame);
        }));
    SetSlots({});
  }

  void ReloadHintKinds(std::string table) {
    host::Destroy(host::GameObject::Find("Data"));
    driver.Frames(1);
    game::TextResources::SetLoader([table](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return table;
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    driver.Frames(1);
  }

  bool Holds(const std::string& key) {
    for (const std::string& s : Slots()) {
      if (s == key) return true;
    }
    return false;
  }

  // The inventory, a dialog with a text across its middle, and the flights above both.
  void BuildScene(bool toTheButton = true) {
    BuildInventory();
    host::GameObject* dialog = host::GameObject::Create("Dialog");
    dialog->AddComponent<host::Canvas>()->SetSortingOrder(10);
    host::GameObject* sheet = host::GameObject::Create("Sheet", dialog);
    sheet->transform()->SetSizeDelta({1600, 420});
    sheet->transform()->SetAnchoredPosition({-80, -200});
    sheet->AddComponent<host::Image>()->SetColor(game::Theme::Current().paper);
    text = game::DTPrefabs::CreatePanel(sheet, {1500, 300}, false, "Text");
    text->SetText("One [hint=oar] lay in the [hint=boat], its broken [hint=oars] beside it, and two more [hint=oars] "
                  "washed up on the shore below the lighthouse.",
                  false);
    host::GameObject* flights = host::GameObject::Create("Flights");
    flights->AddComponent<host::Canvas>()->SetSortingOrder(50);
    host::GameObject* holder = host::GameObject::Create("HintFlights", flights);
    holder->SetActive(false);
    controller = holder->AddComponent<HintCollectAnimationController>();
    controller->pooledObjTemplate = game::DTPrefabs::Label();
    if (toTheButton) controller->predefinedDestinationObj = driver.Find("InventoryButton");
    holder->SetActive(true);
    Settle();
  }

  game::DTTextHint* Word(int index) { return text->hintReferences.at(index).Get(); }
  host::GameObject* Flying(int index = 0) { return controller->pooledHintObjectsForAnimation.at(index).Get(); }
  void Tap(const game::DTTextHint* word) {
    driver.Tap(host::Canvas::WorldToScreenPoint(word->transform()->WorldRect().center()));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      driver.Frames(1);
      ++frame;
    }
  }
  std::string Counter() {
    return driver.Find("InventoryButton")->GetComponent<game::OpenHintSelectionPanelButton>()->collectedHintsNumber->text();
  }
  Vec2 ButtonAt() { return driver.Find("InventoryButton")->transform()->position(); }

  game::DTPanel* text = nullptr;
  HintCollectAnimationController* controller = nullptr;
  std::vector<std::string> landed;
  std::vector<int> landedAtFrame;
  int frame = 0;
};

TEST_F(HintFlights, ATappedWordFliesToTheButtonWhichCountsItOnlyWhenItLands) {
  BuildScene();
  const Vec2 tappedAt = Word(W_OAR)->transform()->position();
  Tap(Word(W_OAR));
  EXPECT_EQ(Slots().front(), "oar") << "the inventory stores the word at once";
  EXPECT_EQ(Counter(), "0 <sub>/ 30</sub>");

  // Queued, launched after 0.2 s, shown where it was tapped, off after another 0.1 s.
  Frames(static_cast<int>(0.2f / DT) + 1);
  host::GameObject* word = Flying();
  ASSERT_TRUE(word->activeSelf());
  EXPECT_EQ(word->GetComponent<game::DTDropinLabel>()->textKey, "oar");
  EXPECT_FALSE(word->GetComponent<game::DTDropinLabel>()->allowDragOn) << "nothing can be dropped on it";
  EXPECT_NEAR(Vec2::Distance(word->transform()->position(), tappedAt), 0, 0.5f);
  Frames(static_cast<int>(0.1f / DT) + 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"hintCollected"});

  const Vec2 target = ButtonAt();
  const float seconds = controller->FlightSeconds(tappedAt, target);
  ASSERT_GT(seconds, 0.2f);
  ASSERT_LT(seconds, 0.9f);
  // Along its path: always nearer the button, never counted before it arrives.
  float lastDistance = Vec2::Distance(word->transform()->position(), target);
  bool shotTaken = false;
  while (word->activeSelf() && frame < 200) {
    Frames(1);
    if (!word->activeSelf()) break;
    const float distance = Vec2::Distance(word->transform()->position(), target);
    EXPECT_LT(distance, lastDistance + 0.01f);
    lastDistance = distance;
    EXPECT_TRUE(landed.empty());
    EXPECT_EQ(Counter(), "0 <sub>/ 30</sub>") << "counted before it landed";
    if (!shotTaken && distance < Vec2::Distance(tappedAt, target) * 0.5f) {
      // Half way: the word is drawn where it flies, above the dialog (QV_GALLERY_DIR keeps the picture).
      const char* galleryDir = std::getenv("QV_GALLERY_DIR");
      const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
      EXPECT_TRUE(driver.Screenshot((dir / "word-in-flight.png").string()));
      const Vec2 at = host::Canvas::WorldToScreenPoint(word->transform()->WorldRect().center());
      int darkest = 255;
      for (int dx = -20; dx <= 20; ++dx) {
        darkest = std::min(darkest, driver.PixelAt(at + Vec2{static_cast<float>(dx), 0}).Brightness());
      }
      EXPECT_LT(darkest, 120) << "no ink of the flying word at its place";
      shotTaken = true;
    }
  }
  EXPECT_TRUE(shotTaken);
  EXPECT_FALSE(word->activeSelf()) << "back in the pool once landed";
  EXPECT_EQ(landed, std::vector<std::string>{"oar"});
  Settle(2);
  EXPECT_EQ(Counter(), "1 <sub>/ 30</sub>");
  EXPECT_EQ(landed.size(), 1u) << "published once";
  EXPECT_EQ(sounds, std::vector<std::string>{"hintCollected"});
}

TEST_F(HintFlights, WordsCollectedTogetherLaunchOneAfterTheOtherAndLandInOrder) {
  BuildScene();
  const Vec2 from = Word(W_OAR)->transform()->position();
  for (const char* key : {"K_MARTA", "K_OAR", "K_SIX"}) {
    game::EventHandler::Instance().Publish(
        game::HintFoundAnimationEvent(game::HintFoundAnimationEventData{key, host::Vec3(from), nullptr}));
  }
  std::vector<int> shownAt;
  std::vector<bool> seen(3, false);
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    for (int w = 0; w < 3; ++w) {
      if (!seen[w] && Flying(w)->activeSelf()) {
        seen[w] = true;
        shownAt.push_back(frame);
      }
    }
  }
  ASSERT_EQ(shownAt.size(), 3u);
  // 0.2 s wait + 0.1 s pause before each launch ends: about 0.3 s apart.
  EXPECT_NEAR((shownAt[1] - shownAt[0]) * DT, 0.3f, 2.5f * DT);
  EXPECT_NEAR((shownAt[2] - shownAt[1]) * DT, 0.3f, 2.5f * DT);
  EXPECT_EQ(landed, (std::vector<std::string>{"K_MARTA", "K_OAR", "K_SIX"}));
  EXPECT_NEAR((landedAtFrame[1] - landedAtFrame[0]) * DT, 0.3f, 2.5f * DT);
  EXPECT_EQ(sounds.size(), 3u);
}

// Without a destination the words go to the top-right corner of the safe area, 1280 x 720
// here; the flight takes the distance's share of 0.9 s per safe-area width, 0.2 s at least.
TEST_F(HintFlights, FlightTimesFollowTheDistanceWithinTheirLimits) {
  BuildScene(false);
  struct Case {
    Vec2 from;
    float seconds;
  };
  const Case cases[] = {
      {{1279, 719}, 0.2f},  // right next to the corner
      {{640, 720}, 0.45f},  // half the width
      {{0, 720}, 0.9f},     // the whole width
      {{0, 0}, 0.9f},       // farther: no longer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.x);
    landed.clear();
    landedAtFrame.clear();
    game::EventHandler::Instance().Publish(
        game::HintFoundAnimationEvent(game::HintFoundAnimationEventData{"K_OAR", host::Vec3(c.from), nullptr}));
    const int start = frame;
    int shown = -1;
    Vec2 lastAt;
    while (landed.empty() && frame - start < 200) {
      Frames(1);
      if (shown < 0 && Flying()->activeSelf()) shown = frame;
      if (Flying()->activeSelf()) lastAt = Flying()->transform()->position();
    }
    ASSERT_EQ(landed.size(), 1u);
    const float flight = (landedAtFrame[0] - shown) * DT - 0.1f;
    EXPECT_NEAR(flight, c.seconds, 2.5f * DT);
    EXPECT_NEAR(lastAt.x, 1280, 30);  // its last frame in the air, right by the corner
    EXPECT_NEAR(lastAt.y, 720, 30);
    Frames(3);
  }
}

// A word is in the inventory under its collected key: a word whose key maps to one already
// held must neither fly, sound nor count again.
TEST_F(HintFlights, AWordAlreadyHeldUnderItsCollectedKeyDoesNotFly) {
  BuildScene();
  Tap(Word(W_OARS));  // "oars", collected as "oar"
  Frames(120);
  EXPECT_EQ(landed, std::vector<std::string>{"oar"}) << "it flies as the word it is stored as";
  EXPECT_EQ(Slots().front(), "oar");
  EXPECT_EQ(Counter(), "1 <sub>/ 30</sub>");

  for (int word : {W_OARS_AGAIN, W_OAR}) {  // "oars" again, and "oar" itself
    SCOPED_TRACE(word);
    Tap(Word(word));
    EXPECT_TRUE(Word(word)->isCollected) << "the word itself still shows collected";
    Frames(120);
    EXPECT_EQ(landed.size(), 1u) << "a second flight";
    EXPECT_EQ(sounds.size(), 1u) << "a second sound";
    EXPECT_EQ(Counter(), "1 <sub>/ 30</sub>");
    EXPECT_TRUE(Slots()[1].empty()) << "stored twice";
  }
}

}  // namespace
