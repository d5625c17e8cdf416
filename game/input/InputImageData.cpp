/*
 * Finds the picture and caption for a control function in a JSON set chosen by device. GetAsset
 * loads a set through Load on first request and caches it; GetSprite and GetCaption then go from
 * function to field to picture entry. Several functions can share one field, so a set needs fewer
 * entries than there are functions.
 */
#include "game/input/InputImageData.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "game/core/GameGlobals.h"
#include "game/input/InputInterpreter.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"

namespace game {
namespace {

// Load uses a name's position as its Field value, so this order must match the Field enum exactly;
// a swapped pair would exchange two pictures without an error.
constexpr const char* FIELD_NAMES[InputImageData::FIELD_COUNT] = {
    "pointer", "movePointer", "confirm", "cancel", "zoom", "clearLabel", "menu", "help", "jumpToScroll",
    "toggleHintsPanel", "thinkingPanelPrevious", "thinkingPanelNext", "chapterPrevious", "chapterNext",
    "navigateMenus", "moveDialog", "quickTravel", "tabPrevious", "tabNext", "move", "scenarioCompletionPopup"};

// Cache of loaded sets by suffix. A std::map keeps its elements in place when others are added, so
// references handed out by GetAsset outlast later loads; a process state reset clears the map and
// ends them.
std::map<std::string, InputImageData>& Loaded() {
  static std::map<std::string, InputImageData> loaded;
  static const host::ProcessStateReset reset([] { loaded.clear(); });
  return loaded;
}

}  // namespace

const char* InputImageData::FieldName(Field field) { return field < FIELD_COUNT ? FIELD_NAMES[field] : ""; }

InputImageData::Field InputImageData::FieldFor(InputImageEnum function) {
  // There is no default case, so compilers can warn when a new function is not mapped. A value
  // outside the enum falls through to FIELD_COUNT.
  switch (function) {
    case InputImageEnum::Pointer: return pointer;
    case InputImageEnum::MovePointer: return movePointer;
    case InputImageEnum::Confirm:
    case InputImageEnum::PressToContinue:
    case InputImageEnum::Continue: return confirm;
    case InputImageEnum::Cancel:
    case InputImageEnum::Back: return cancel;
    case InputImageEnum::ZoomIn:
    case InputImageEnum::ZoomOut: return zoom;
    case InputImageEnum::ClearLabel: return clearLabel;
    case InputImageEnum::Menu: return menu;
    case InputImageEnum::Help: return help;
    case InputImageEnum::JumpToScroll: return jumpToScroll;
    case InputImageEnum::ToggleHintsPanel: return toggleHintsPanel;
    case InputImageEnum::ThinkingPanelPrevious: return thinkingPanelPrevious;
    case InputImageEnum::ThinkingPanelNext: return thinkingPanelNext;
    case InputImageEnum::ChapterPrevious: return chapterPrevious;
    case InputImageEnum::ChapterNext: return chapterNext;
    case InputImageEnum::NavigateMenus: return navigateMenus;
    case InputImageEnum::MoveDialog: return moveDialog;
    case InputImageEnum::QuickTravel: return quickTravel;
    case InputImageEnum::TabPrevious: return tabPrevious;
    case InputImageEnum::TabNext: return tabNext;
    case InputImageEnum::Move: return move;
    case InputImageEnum::ScenarioCompletionPopup: return scenarioCompletionPopup;
  }
  return FIELD_COUNT;
}

const char* InputImageData::CurrentSuffix() {
  // Keyboard and pointer share the PC set; a gamepad alone selects the other one.
  return InputInterpreter::currentDeviceKind() == InputInterpreter::DeviceKind::Gamepad ? SUFFIX_GAMEPAD : SUFFIX_PC;
}

const InputImageData& InputImageData::GetAsset() { return GetAsset(CurrentSuffix()); }

const InputImageData& InputImageData::GetAsset(const std::string& suffix) {
  auto& loaded = Loaded();
  auto it = loaded.find(suffix);
  // A set that failed to load is stored too, so later requests get the empty set without reading
  // the file again.
  if (it == loaded.end()) it = loaded.emplace(suffix, Load(suffix)).first;
  return it->second;
}

InputImageData InputImageData::Load(const std::string& suffix) {
  InputImageData data;
  // The suffix serves as the name until the file supplies one.
  data.name_ = suffix;
  const std::string path = std::string(RESOURCE_PREFIX) + suffix + ".json";
  const std::optional<std::string> text = host::ResourceStore::Current().LoadText(path);
  if (!text) {
    host::Log::Error(fmt::format("Input image set {0} could not be read", path));
    return data;
  }
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below and ends in the same error as a wrong structure.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("pictures") || !json["pictures"].is_object()) {
    host::Log::Error(fmt::format("Input image set {0} is not a set of pictures", path));
    return data;
  }
  if (json.contains("name") && json["name"].is_string()) data.name_ = json["name"].get<std::string>();
  for (const auto& [key, value] : json["pictures"].items()) {
    // The search stops at FIELD_COUNT for an unknown key. Such an entry is skipped with a warning
    // and the rest of the set still loads.
    int field = 0;
    while (field < FIELD_COUNT && key != FIELD_NAMES[field]) ++field;
    if (field == FIELD_COUNT || !value.is_object()) {
      host::Log::Warning(fmt::format("Input image set {0}: unknown entry {1}", path, key));
      continue;
    }
    Picture& picture = data.pictures_[static_cast<std::size_t>(field)];
    // A member that is absent or not a string leaves the field empty, which means none.
    if (value.contains("picture") && value["picture"].is_string()) picture.picture = value["picture"].get<std::string>();
    if (value.contains("caption") && value["caption"].is_string()) picture.caption = value["caption"].get<std::string>();
  }
  return data;
}

const InputImageData::Picture* InputImageData::GetPicture(InputImageEnum function) const {
  const Field field = FieldFor(function);
  if (field == FIELD_COUNT) return nullptr;
  const Picture& picture = pictures_[field];
  // The picture path decides whether an entry exists: a caption without a picture is treated as no
  // entry, so GetCaption returns nothing for it.
  return picture.picture.empty() ? nullptr : &picture;
}

host::SpritePtr InputImageData::GetSprite(InputImageEnum function) const {
  const Picture* picture = GetPicture(function);
  return picture != nullptr ? host::SpriteLoader::Get(picture->picture) : nullptr;
}

std::string InputImageData::GetCaption(InputImageEnum function) const {
  const Picture* picture = GetPicture(function);
  if (picture == nullptr || picture->caption.empty()) return {};
  return host::Localization::Current().GetLocalizedString(std::string(GameGlobals::stringTableGeneral), picture->caption);
}

}  // namespace game
