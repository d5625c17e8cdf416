#pragma once
// ScenarioSelection: the screen that pages through the chapters of a package and opens its
// cases. Its page and its queued intermission outlive the screen: they belong to the run.
#include <optional>

#include "game/content/ScenarioRecords.h"
#include "host/scene/Component.h"

namespace game {

class ScenarioSelection : public host::Component {
 public:
  static constexpr int PAGE_NOT_SET = -1;

  // The page shown: -1 until the selection first computes it, then kept for the run.
  static int& currentChapterPageIndex();
  // The intermission to play when the selection next starts (the outro of a case just solved).
  static void QueueOutroMovie(const MovieSequence& movie);
  static const std::optional<MovieSequence>& queuedIntermission();
  static void ClearQueuedIntermission();
};

}  // namespace game
