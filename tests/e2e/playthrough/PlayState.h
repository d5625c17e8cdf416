#pragma once
// What a player has of a case at one moment, read from the running game: the words in the
// inventory, the hotspots and hint spots recorded as seen and collected, the items found, the
// words in the blanks of every card, and which hotspots of the room shown look seen.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/dynamictext/DTDropinLabel.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/ScenarioController.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {

struct PlayState {
  std::vector<std::string> slots;
  std::set<std::pair<std::string, std::string>> seenHotspots;       // (hotspot, element)
  std::set<std::vector<std::string>> collectedHintspots;            // (hint spot, panel, element)
  std::vector<std::string> discoveredItems;
  std::map<std::string, std::map<std::string, std::string>> placements;  // card -> pid -> word
  std::set<std::string> hotspotsLookingSeen;                        // in the room shown

  static PlayState Read() {
    PlayState state;
    state.slots = ScriptPlayer::Slots();
    if (const game::ExplorationController* rooms = game::ExplorationController::Instance()) {
      state.seenHotspots.insert(rooms->seenHotspots.begin(), rooms->seenHotspots.end());
      for (const auto& spot : rooms->collectedHintspots) {
        state.collectedHintspots.insert({spot.hintspotId, spot.dtPanelId, spot.explorationElementId});
      }
    }
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    if (scenario == nullptr) return state;
    state.discoveredItems = scenario->discoveredItems;
    if (game::ThinkingController* thinking = scenario->thinkingController.Get()) {
      for (game::ThinkingElement* element : thinking->GetThinkingElements()) {
        auto& blanks = state.placements[element->thinkingElementName];
        for (auto* blank : element->gameObject()->GetComponentsInChildren<game::DTDropinLabel>(true)) {
          if (!blank->GetPuzzleId().empty() && !blank->textKey.empty()) blanks[blank->GetPuzzleId()] = blank->textKey;
        }
      }
    }
    if (host::GameObject* room = scenario->CurrentBackground()) {
      for (game::HotspotController* hotspot : room->GetComponentsInChildren<game::HotspotController>()) {
        if (hotspot->IsHotspotSeen()) state.hotspotsLookingSeen.insert(hotspot->hotspotData.hotspotId);
      }
    }
    return state;
  }

  int WordCount() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); }));
  }
};

}  // namespace e2e
