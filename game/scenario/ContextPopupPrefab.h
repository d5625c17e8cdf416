#pragma once
// Builds the scene's context popup under `parent` (the interface root it covers): an inactive
// object named "ContextPopup" stretched over the parent, whose clear backdrop closes it when
// pressed, with "ContextPopup/Anchor/Bubble/Text" inside. The ContextController sits on the
// popup object.
namespace host {
class GameObject;
}

namespace game {

class ContextController;

struct ContextPopupPrefab {
  static constexpr const char* NAME = "ContextPopup";
  static ContextController* Create(host::GameObject* parent);
};

}  // namespace game
