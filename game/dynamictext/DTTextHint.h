#pragma once
// A collectable hint word. Tapping it collects its keys (the tag's value first, then the
// extra keys) into the inventory, plays the collection effect and records the hint spot.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/dynamictext/DTText.h"
#include "host/ui/Button.h"

namespace game {

class DTTextHint : public DTText {
 public:
  static constexpr float COLLECTED_EFFECT_SECONDS = 0.6f;
  std::string collectHintTextKey;           // the key the word was created with
  std::vector<std::string> hints;           // keys collected when tapped
  host::Ref<host::GameObject> collectedGraphic;     // editor-set: shown once collected
  host::Ref<host::GameObject> notCollectedGraphic;  // editor-set: shown until collected
  host::Ref<host::Button> touchArea;                // editor-set: active only while not collected
  host::Ref<host::GameObject> collectedAnimation;   // editor-set: the one-shot effect
  host::Ref<host::Component> buttonNavigationItem;  // the controller navigation node, if any
  bool isCollected = false;
  std::function<void(DTTextHint*)> onPress;
  std::string explorationElementId;
  std::string dtPanelId;

  using DTText::SetText;
  // Shows the word: in a localized panel a text key is looked up in "Hints" (and again after
  // every language change); otherwise the text is shown as given. Markers are removed.
  void SetText(const std::string& shownText, bool isTextKey, const std::string& collectHintTextKey,
               bool wasCollected);
  void AddHints(std::vector<std::string> list) { hints = std::move(list); }
  void Configure(std::function<void(DTTextHint*)> onPress, DTTextLine* line, DTPanel* panel);
  void OnPress();
  void SetCollected(bool collected);

  const std::string& GetColletHintTextKey() const { return collectHintTextKey; }
  host::Component* GetButtonNavigation() const { return buttonNavigationItem.Get(); }
  const std::string& hintspotId() const { return hintspotId_; }
  void SetHintspotId(std::string id) { hintspotId_ = std::move(id); }

  DTComponentTypes GetComponentType() const override { return DTComponentTypes::Hint; }
  // "[hint=<shown text>]"; in a localized panel the collected keys instead (see the .cpp).
  std::string GetRawText() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnRecycle() override;
  void OnReuse() override;

 private:
  bool InLocalizedPanel() const;
  // What Start does: the panel id, the exploration element and the recorded collected state.
  void ReadPlacement();
  std::string hintspotId_;
  bool started_ = false;
  // Counts the uses of this object by panels: a text delivery or a deferred start meant for
  // an earlier use is dropped.
  std::uint64_t use_ = 0;
  std::uint64_t effectCall_ = 0;  // the delayed call that hides the collection effect
};

}  // namespace game
