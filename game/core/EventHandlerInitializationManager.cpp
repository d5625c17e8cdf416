/*
 * Creates the event bus through Instance(), ignoring the returned reference.
 */
#include "game/core/EventHandlerInitializationManager.h"

#include "game/core/EventHandler.h"

namespace game {

void EventHandlerInitializationManager::Awake() { EventHandler::Instance(); }

}  // namespace game
