#include "game/dynamictext/DTTextHint.h"

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTShared.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {

void DTTextHint::Awake() {
  if (host::Button* button = touchArea.Get()) button->onClick.Add(host::Delegate<void()>(this, &DTTextHint::OnPress));
}

void DTTextHint::OnDestroy() {
  if (host::Button* button = touchArea.Get()) button->onClick.Remove(host::Delegate<void()>(this, &DTTextHint::OnPress));
}

void DTTextHint::OnEnable() {
  if (host::GameObject* effect = collectedAnimation.Get()) effect->SetActive(false);
}

void DTTextHint::Start() {
  started_ = true;
  ReadPlacement();
}

void DTTextHint::ReadPlacement() {
  if (DTPanel* panel = parentDtPanel(); panel != nullptr && InLocalizedPanel()) dtPanelId = panel->dtPanelId;
  if (auto elementId = DTCollaborators::ExplorationElementIdOf(*gameObject())) {
    explorationElementId = *elementId;
    if (DTCollaborators::IsHintspotCollected(hintspotId_, dtPanelId, explorationElementId)) SetCollected(true);
  }
}

bool DTTextHint::InLocalizedPanel() const { return host::ComponentCast<DTLocalizedPanel>(parentDtPanel()) != nullptr; }

void DTTextHint::SetText(const std::string& shownText, bool isTextKey, const std::string& collectKey,
                         bool wasCollected) {
  collectHintTextKey = collectKey;
  if (isTextKey && InLocalizedPanel()) {
    // The word is shown at once, so the line it is laid out in measures it; the answer of the
    // request below (a frame later, and again after every change of language) keeps it current.
    DTText::SetText(DTShared::RemoveMarkers(DTCollaborators::GetText(std::string(GameGlobals::stringTableHints), shownText)));
    host::Ref<DTTextHint> self(this);
    const std::uint64_t use = use_;
    DTCollaborators::GetTextAsync(std::string(GameGlobals::stringTableHints), shownText, Id(),
                                  [self, use](const std::string& text) {
                                    DTTextHint* hint = self.Get();
                                    if (hint != nullptr && hint->use_ == use) hint->DTText::SetText(DTShared::RemoveMarkers(text));
                                  });
  } else {
    DTText::SetText(DTShared::RemoveMarkers(shownText));
  }
  SetCollected(wasCollected);
}

void DTTextHint::Configure(std::function<void(DTTextHint*)> press, DTTextLine* line, DTPanel* panel) {
  onPress = std::move(press);
  DTComponent::Configure(line, panel);
}

void DTTextHint::SetCollected(bool collected) {
  isCollected = collected;
  if (host::GameObject* go = collectedGraphic.Get()) go->SetActive(collected);
  if (host::GameObject* go = notCollectedGraphic.Get()) go->SetActive(!collected);
  if (host::Button* button = touchArea.Get()) button->gameObject()->SetActive(!collected);
}

void DTTextHint::OnPress() {
  if (isCollected) return;
  if (host::GameObject* effect = collectedAnimation.Get()) {
    effect->SetActive(true);
    // The effect plays once: it hides itself after its run.
    host::Ref<host::GameObject> shown(effect);
    effectCall_ = host::World::Current().DelayedCall(
        COLLECTED_EFFECT_SECONDS, [shown] { if (host::GameObject* go = shown.Get()) go->SetActive(false); }, false, Id());
  }
  SetCollected(true);
  const std::vector<std::string> keys = hints.empty() ? std::vector<std::string>{collectHintTextKey} : hints;
  for (const std::string& key : keys) {
    // Slots hold words under their collected key: a word with an override is already in
    // the inventory when its override is, and flies (shown as stored) only when it is not.
    const std::string collected = GameDataLoader::GetCollectedHintKey(key);
    if (!DTCollaborators::IsHintInSlots(collected)) {
      EventHandler::Instance().Publish(HintFoundAnimationEvent(
          HintFoundAnimationEventData{collected, host::Vec3(transform()->position()), nullptr}));
    }
    DTCollaborators::AddHint(key, true);
  }
  if (onPress) onPress(this);
  DTCollaborators::Vibrate("pop");
  EventHandler::Instance().Publish(HintspotsCollectedEvent(hintspotId_, dtPanelId, explorationElementId));
}

void DTTextHint::OnRecycle() {
  ++use_;
  StopAllRoutines();
  if (effectCall_ != 0) host::World::Current().CancelDelayedCall(effectCall_);
  effectCall_ = 0;
  collectHintTextKey.clear();
  hints.clear();
  onPress = nullptr;
  explorationElementId.clear();
  dtPanelId.clear();
  hintspotId_.clear();
  SetCollected(false);
  if (host::GameObject* effect = collectedAnimation.Get()) effect->SetActive(false);
}

void DTTextHint::OnReuse() {
  DTText::OnReuse();
  // A fresh copy starts on the next frame; one that already started once does what Start
  // does at the same point, on the next frame.
  if (!started_) return;
  host::Ref<DTTextHint> self(this);
  const std::uint64_t use = use_;
  host::World::Current().Post([self, use] {
    DTTextHint* hint = self.Get();
    if (hint != nullptr && hint->use_ == use && hint->isActiveAndEnabled()) hint->ReadPlacement();
  });
}

std::string DTTextHint::GetRawText() const {
  if (!InLocalizedPanel()) return GetStringWithTag(GetText());
  // In a localized panel the shown text is a translation, which decodes to nothing useful;
  // the keys do, so a rebuild from the raw text shows and collects the same word.
  std::string out = "[hint=" + collectHintTextKey;
  for (std::size_t i = 1; i < hints.size(); ++i) out += ",extrahint=" + hints[i];
  return out + "]";
}

}  // namespace game
