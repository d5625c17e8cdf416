#pragma once
// A full-screen picture of the scenario (a room, a place, a moment in time) between which the
// player moves; an exploration element with nothing of its own.
#include "game/scenario/ExplorationElementController.h"

namespace game {

class ExplorationBackground : public ExplorationElementController {};

}  // namespace game
