#include "game/core/EventHandler.h"

#include "host/core/ProcessState.h"

namespace game {

namespace {
std::unique_ptr<EventHandler>& Slot() {
  static std::unique_ptr<EventHandler> instance;
  static const host::ProcessStateReset reset([] { EventHandler::ResetForTests(); });
  return instance;
}
}  // namespace

EventHandler& EventHandler::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<EventHandler>();
  return *slot;
}

void EventHandler::ResetForTests() {
  // The bus object stays (references to it remain valid); only the subscriptions go.
  if (auto& slot = Slot()) slot->subscribers_.clear();
}

}  // namespace game
