#pragma once
// QuickTravelUIElement: an object of the interface that is shown only while quick travel is
// allowed (QuickTravelMenuButtonStatusUpdate).
#include "host/scene/Component.h"

namespace game {

class QuickTravelMenuButtonStatusUpdate;

class QuickTravelUIElement : public host::Component {
 public:
  void OnQuickTravelMenuButtonStatusUpdate(const QuickTravelMenuButtonStatusUpdate& event);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace game
