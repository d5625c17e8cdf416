#pragma once
// A minimal show/hide panel with a close callback. The close button only calls the
// callback; the callback decides whether the panel hides.
#include <functional>

#include "host/scene/Component.h"

namespace game {

class Dialog : public host::Component {
 public:
  virtual void Show(std::function<void()> onCloseAction);
  virtual void OnCloseButton();
  virtual void Hide();

 private:
  std::function<void()> onCloseAction_;
};

}  // namespace game
