#pragma once
// The whole event catalogue, for code that wants all of it.
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/NavigationEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/core/events/ThinkingEvents.h"
