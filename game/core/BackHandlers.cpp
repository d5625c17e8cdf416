#include "game/core/BackHandlers.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "host/core/ProcessState.h"

namespace game {

BackHandlers& BackHandlers::Self() {
  static BackHandlers self;
  static const host::ProcessStateReset reset([] {
    self.entries_.clear();
    self.nextOrder_ = 0;
    self.lastTaken_ = false;
    self.dispatched_ = false;
  });
  return self;
}

void BackHandlers::Add(Handler handler, int layer) {
  BackHandlers& self = Self();
  self.entries_.push_back({std::move(handler), layer, self.nextOrder_++});
  // Once on the bus, whatever happened to the bus meanwhile (tests reset it on its own).
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(&self, &BackHandlers::OnBackButtonEvent);
  bus.SubscribeTo(&self, &BackHandlers::OnBackButtonEvent);
}

void BackHandlers::Remove(const Handler& handler) {
  BackHandlers& self = Self();
  auto it = std::find_if(self.entries_.begin(), self.entries_.end(),
                         [&](const Entry& entry) { return entry.handler == handler; });
  if (it != self.entries_.end()) self.entries_.erase(it);
  if (self.entries_.empty()) EventHandler::Instance().UnsubscribeFrom(&self, &BackHandlers::OnBackButtonEvent);
}

bool BackHandlers::Dispatch() {
  // A snapshot in dispatch order: a handler may add or remove handlers while it closes.
  std::vector<Entry> ordered = Self().entries_;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.order > b.order;
  });
  for (const Entry& entry : ordered) {
    if (entry.handler.IsAlive() && entry.handler()) return true;
  }
  return false;
}

void BackHandlers::OnBackButtonEvent(const BackButtonEvent&) {
  dispatched_ = true;
  lastTaken_ = Dispatch();
}

bool BackHandlers::Press() {
  BackHandlers& self = Self();
  self.lastTaken_ = false;
  self.dispatched_ = false;
  EventHandler::Instance().Publish<BackButtonEvent>();
  // Not reached through the bus (no handler subscribed it, or the bus was reset): ask directly.
  if (!self.dispatched_ && !self.entries_.empty()) self.lastTaken_ = Dispatch();
  return self.lastTaken_;
}

std::size_t BackHandlers::Count() { return Self().entries_.size(); }

}  // namespace game
