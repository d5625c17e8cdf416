#include "game/scenario/ExplorationBackground.h"
