// The second case as the README's gallery shows it, played by its solution script with the
// pointer: the harbour office with the hotspots already looked at marked in gold, the open
// ledger with words collected and still to collect, a word on its way to the notebook, and the
// case-closed card. Set QV_GALLERY_DIR to keep the pictures (docs/gallery); otherwise they go
// to the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/dynamictext/DTTextHint.h"
#include "game/inventory/HintCollectAnimationController.h"
#include "game/scenario/ExplorationDialog.h"
#include "host/ui/Canvas.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_02";

class ScenarioGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), player->onFault);
    ASSERT_FALSE(steps.empty());
  }

  // Plays the script up to and including the step written `text`.
  void PlayThrough(const std::string& text) {
    const auto until = std::find_if(steps.begin() + next, steps.end(),
                                    [&text](const ScriptPlayer::Step& s) { return s.text == text; });
    ASSERT_NE(until, steps.end()) << "the script has no step " << text;
    const auto end = until + 1;
    ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + next, end)));
    next = static_cast<std::size_t>(end - steps.begin());
  }
  void PlayToTheEnd() {
    ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + next, steps.end())));
    next = steps.size();
  }

  // Draws the frame in view (frames are only stepped otherwise) and writes it out.
  void Keep(const char* name) {
    game->driver().SetDrawing(true);
    game->driver().Frames(1);
    game->driver().SetDrawing(false);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    const std::filesystem::path file = dir / name;
    ASSERT_TRUE(game->driver().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  }

  TempFolder folder{"qv-e2e-gallery"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  std::vector<ScriptPlayer::Step> steps;
  std::size_t next = 0;
};

TEST_F(ScenarioGallery, TheRoomTheLedgerAWordInFlightAndTheClosedCase) {
  // The ledger open, half read: the words collected so far in grey, the rest still blue.
  PlayThrough("collect HINT_SOLD");
  game->driver().Frames(60);
  Keep("scenario-dialog.png");

  // The next word, tapped: a moment later it is in the air between the page and the notebook.
  game::ExplorationDialog* ledger = ScriptPlayer::OpenDialog();
  ASSERT_NE(ledger, nullptr);
  game::DTTextHint* petrel = nullptr;
  for (game::DTTextHint* hint : ledger->gameObject()->GetComponentsInChildren<game::DTTextHint>()) {
    if (hint->GetColletHintTextKey() == "HINT_PETREL" && !hint->isCollected) petrel = hint;
  }
  ASSERT_NE(petrel, nullptr);
  const host::GameObject* area = petrel->touchArea.Get() != nullptr ? petrel->touchArea->gameObject() : petrel->gameObject();
  game->driver().Tap(host::Canvas::WorldToScreenPoint(area->transform()->WorldRect().center()));
  game->driver().Frames(30);
  const auto* flights = host::GameObject::Find("Flights/HintFlights")->GetComponent<game::HintCollectAnimationController>();
  ASSERT_NE(flights, nullptr);
  const bool inFlight = std::any_of(flights->pooledHintObjectsForAnimation.begin(),
                                    flights->pooledHintObjectsForAnimation.end(),
                                    [](const host::Ref<host::GameObject>& w) { return w && w->activeSelf(); });
  EXPECT_TRUE(inFlight) << "a word flies to the notebook";
  Keep("scenario-flight.png");
  game->driver().Frames(90);
  steps.erase(std::remove_if(steps.begin(), steps.end(),
                             [](const ScriptPlayer::Step& s) { return s.text == "collect HINT_PETREL"; }),
              steps.end());

  // The office again once the ledger, the tide board and the name plate have been looked at.
  PlayThrough("words 13");
  game->driver().Frames(120);
  Keep("scenario-room.png");

  PlayToTheEnd();
  game->driver().Frames(60);
  EXPECT_NE(ScriptPlayer::CompletionLayout(), nullptr);
  Keep("scenario-solved.png");
}

}  // namespace
}  // namespace e2e
