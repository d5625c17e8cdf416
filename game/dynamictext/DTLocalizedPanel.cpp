/*
 * Fetches a string table entry and builds the panel from it. Start runs Initialize, which waits
 * for its prerequisites and calls SetLocalizedText; the text comes back through OnTextArrived,
 * which sets the wrapping mode and hands the text to SetText. When that build is done the hint
 * words get identifiers made from textKey and parentExplorationElementId, and then the registered
 * callback is told.
 */
#include "game/dynamictext/DTLocalizedPanel.h"

#include "game/content/GameDataLoader.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTTextHint.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace game {

void DTLocalizedPanel::Awake() {
  if (contextType == ContextType::ThinkingElement) return;
  if (auto id = DTCollaborators::ExplorationElementIdOf(*gameObject())) parentExplorationElementId = *id;
}

void DTLocalizedPanel::Start() { StartRoutine(Initialize(textKey, stringTable)); }

host::Routine DTLocalizedPanel::Initialize(std::string key, std::string table) {
  co_await host::Until(&DTCollaborators::IsTextReady);
  co_await host::Until(&GameDataLoader::IsReady);
  DTLocalizedPanel* self = this;
  co_await host::Until([self] { return self->transform()->rect().width >= 0; });
  SetLocalizedText(key, table);
  co_await host::NextFrame();
}

bool DTLocalizedPanel::IsValid(const std::string& key, const std::string& table) {
  if (key.empty()) {
    host::Log::Error("DTLocalizedPanel: textkey for this panel is empty");
    return false;
  }
  if (table.empty()) {
    host::Log::Error("DTLocalizedPanel: stringTable for this panel is empty. TextKey: " + key);
    return false;
  }
  return true;
}

void DTLocalizedPanel::SetLocalizedText(const std::string& key, const std::string& table) {
  if (!IsValid(key, table)) return;
  textKey = key;
  stringTable = table;
  // The text may arrive after the panel is gone, so the callback holds a Ref and does nothing once
  // it no longer resolves.
  host::Ref<DTLocalizedPanel> self(this);
  DTCollaborators::GetTextAsync(table, key, Id(), [self](const std::string& text) {
    if (DTLocalizedPanel* panel = self.Get()) panel->OnTextArrived(text);
  });
  ConfigureHintspotIds();
}

void DTLocalizedPanel::OnTextArrived(const std::string& text) {
  // Has to be set before SetText, because the lines are built inside that call.
  wrappingMode = GetWrappingModeForLanguage();
  SetText(text, true, [this] {
    // The words of this build get their identifiers too (a text that arrives later, or again
    // after a language change, makes new words).
    ConfigureHintspotIds();
    localizationAppliedFirstTime = true;
    if (onLocalizationApplied) onLocalizationApplied(this);
  });
}

void DTLocalizedPanel::RegisterForLocalizationAppliedEvent(std::function<void(DTLocalizedPanel*)> callback) {
  onLocalizationApplied = std::move(callback);
  // A callback registered after the first build is called at once, so it does not miss that build.
  // Registering again replaces the earlier callback.
  if (localizationAppliedFirstTime && onLocalizationApplied) onLocalizationApplied(this);
}

DTPanel::WrappingMode DTLocalizedPanel::GetWrappingModeForLanguage() {
  return GameGlobals::UsesCharacterWrapping(DTCollaborators::SelectedLanguageCode()) ? WrappingMode::CharacterWrapping
                                                                                     : WrappingMode::WordWrapping;
}

void DTLocalizedPanel::ConfigureHintspotIds() {
  for (std::size_t i = 0; i < hintReferences.size(); ++i) {
    DTTextHint* hint = hintReferences[i].Get();
    if (hint == nullptr) continue;
    // Index 2, collected key "k", object "Panel", textKey "t1" and element "e7" give
    // "2_Hint_k@Panelt1@e7". A dead reference is skipped but still uses up its index.
    hint->SetHintspotId(std::to_string(i) + std::string(prefixHint) + hint->GetColletHintTextKey() +
                        std::string(prefixAt) + gameObject()->name() + textKey + std::string(prefixAt) +
                        parentExplorationElementId);
  }
}

void DTLocalizedPanel::SetDtPanelId(int index) { dtPanelId = std::to_string(index) + std::string(prefixPanel) + textKey; }

}  // namespace game
