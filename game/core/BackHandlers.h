#pragma once
// The owners of the back action, asked in order from the topmost open layer down.
//
// One back press (BackButtonEvent on the bus, or Press()) goes to the handlers from the
// highest layer to the lowest, and within one layer from the one added last; the first
// handler that takes the press (returns true: it had something open and closed it) ends the
// dispatch. So with the how-to-play sheet open over the scenario menu, one press closes the
// sheet and the next one the menu.
//
//   BackHandlers::Add(BackHandlers::Handler(this, &Panel::OnBack), BackHandlers::SHEET);
//   ...
//   BackHandlers::Remove(BackHandlers::Handler(this, &Panel::OnBack));
//
// A handler is a delegate: one whose target is gone is skipped. While it has handlers the
// dispatcher listens to BackButtonEvent on the bus, and only then, so the bus shows no
// listener when no screen takes back presses.
#include <vector>

#include "host/core/Delegate.h"

namespace game {

class BackButtonEvent;

class BackHandlers {
 public:
  using Handler = host::Delegate<bool()>;

  // The layers, from the bottom up.
  static constexpr int SCENARIO = 0;   // the in-scenario cascade (rooms, dialogs, inventory, desk)
  static constexpr int SCREEN = 100;   // a menu screen's own back (selection to main menu, its dialogs)
  static constexpr int MENU = 200;     // the scenario menu and the dialogs of the dialog stack
  static constexpr int PANEL = 300;    // the quick travel panel
  static constexpr int SHEET = 400;    // the how-to-play sheet and tutorial notes
  static constexpr int OVERLAY = 500;  // the intermission player, which covers everything

  static void Add(Handler handler, int layer);
  // Removes the first handler equal to `handler`; nothing when there is none.
  static void Remove(const Handler& handler);
  // One back press: true when a handler took it.
  static bool Dispatch();
  // Publishes BackButtonEvent and tells whether a handler took it.
  static bool Press();
  static std::size_t Count();

 private:
  struct Entry {
    Handler handler;
    int layer;
    unsigned long order;
  };
  void OnBackButtonEvent(const BackButtonEvent& event);
  static BackHandlers& Self();

  std::vector<Entry> entries_;
  unsigned long nextOrder_ = 0;
  bool lastTaken_ = false;   // what the last dispatch from the bus answered
  bool dispatched_ = false;  // the bus reached the dispatcher during Press
};

}  // namespace game
