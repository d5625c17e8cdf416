#pragma once
// Keeps the active drop-in labels of the scene (in activation order) for the drop-target search.
#include <vector>

#include "game/core/events/DynamicTextEvents.h"
#include "host/scene/Component.h"

namespace game {

class DropInLabelManager : public host::Component {
 public:
  static DropInLabelManager* Instance() { return instance_.Get(); }
  const std::vector<host::Ref<DTDropinLabel>>& Labels() const { return labels; }

  std::vector<host::Ref<DTDropinLabel>> labels;

  DropInLabelManager() { receivesFrameCalls_ = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRegister(const RegisterLabelEvent& e);
  void OnDeRegister(const DeRegisterLabelEvent& e);
  static inline host::Ref<DropInLabelManager> instance_;
};

}  // namespace game
