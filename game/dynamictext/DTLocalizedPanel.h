#pragma once
// A text panel whose text is a string table entry. When started it waits for localized text,
// the definition tables and its own layout, then fetches the entry, picks word or character
// wrapping from the selected language and builds; it builds again after every language
// change. Every hint word gets a stable identifier for the collected hint spot records:
//   <index>_Hint_<collected key>@<object name><textKey>@<exploration element id>
#include <functional>
#include <string>

#include "game/dynamictext/DTPanel.h"
#include "host/routine/Routine.h"

namespace game {

class DTLocalizedPanel : public DTPanel {
 public:
  static constexpr std::string_view prefixPanel = "_Panel_";
  static constexpr std::string_view prefixHint = "_Hint_";
  static constexpr std::string_view prefixAt = "@";

  std::string textKey;      // editor-set
  std::string stringTable;  // editor-set
  bool localizationAppliedFirstTime = false;
  std::function<void(DTLocalizedPanel*)> onLocalizationApplied;
  std::string parentExplorationElementId;

  host::Routine Initialize(std::string key, std::string table);
  void SetLocalizedText(const std::string& key, const std::string& table);
  void RegisterForLocalizationAppliedEvent(std::function<void(DTLocalizedPanel*)> callback);
  static WrappingMode GetWrappingModeForLanguage();
  static bool IsValid(const std::string& key, const std::string& table);
  void ConfigureHintspotIds();
  void SetDtPanelId(int index);
  void PreviewText(const std::string& text) { SetText(text, true, nullptr); }
  const std::string& GetStringTable() const { return stringTable; }
  const std::string& GetTextKey() const { return textKey; }
  std::string ParentExplorationElementId() const override { return parentExplorationElementId; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnTextArrived(const std::string& text);
};

}  // namespace game
