#pragma once
// InputImageData: one set of pictures of the controls, a picture (and, for keys, the word
// printed on the key) per function a screen may show a prompt for.
//
// A set is the content file "input/InputImageData/InputImageData_" + suffix + ".json":
//   { "name": "PC",
//     "pictures": { "confirm": { "picture": "art/input/key_wide.svg", "caption": "INPUT_KEY_ENTER" },
//                   "zoom": { "picture": "art/input/key.svg", "caption": "INPUT_KEY_8" }, ... } }
// A caption is a key of the "General" string table, drawn on the picture by the game (the
// pictures carry no text). Fields left out have no picture. The sets shipped are "PC" (the
// keyboard) and "Gamepad" (a generic pad's buttons); a set that cannot be read is empty, with
// the error logged once. Each set is loaded on first use and kept for the run.
#include <array>
#include <string>

#include "host/ui/Sprite.h"

namespace game {

enum class InputImageEnum {
  Pointer = 0,
  MovePointer = 1,
  Confirm = 2,
  Cancel = 3,
  ZoomIn = 4,
  ClearLabel = 5,
  Menu = 6,
  Help = 7,
  JumpToScroll = 8,
  ToggleHintsPanel = 9,
  ThinkingPanelPrevious = 10,
  ThinkingPanelNext = 11,
  ChapterPrevious = 12,
  ChapterNext = 13,
  NavigateMenus = 14,
  MoveDialog = 15,
  QuickTravel = 16,
  TabPrevious = 17,
  TabNext = 18,
  Move = 19,
  PressToContinue = 20,
  Back = 21,
  ZoomOut = 22,
  Continue = 23,
  ScenarioCompletionPopup = 24,
};

class InputImageData {
 public:
  static constexpr const char* RESOURCE_PREFIX = "input/InputImageData/InputImageData_";
  static constexpr const char* SUFFIX_PC = "PC";
  static constexpr const char* SUFFIX_GAMEPAD = "Gamepad";

  struct Picture {
    std::string picture;  // content path; empty: none
    std::string caption;  // key in the "General" table; empty: none
  };

  // The fields of a set, in the order of the file's names.
  enum Field {
    pointer, movePointer, confirm, cancel, zoom, clearLabel, menu, help, jumpToScroll, toggleHintsPanel,
    thinkingPanelPrevious, thinkingPanelNext, chapterPrevious, chapterNext, navigateMenus, moveDialog,
    quickTravel, tabPrevious, tabNext, move, scenarioCompletionPopup, FIELD_COUNT
  };
  static const char* FieldName(Field field);
  // The field that supplies the picture of a function; FIELD_COUNT for a value without one.
  static Field FieldFor(InputImageEnum function);

  // The set for the device the player uses now: "Gamepad" for a pad, else "PC".
  static const char* CurrentSuffix();
  static const InputImageData& GetAsset();
  static const InputImageData& GetAsset(const std::string& suffix);

  const std::string& name() const { return name_; }
  const Picture* GetPicture(InputImageEnum function) const;
  // The picture of a function, or none.
  host::SpritePtr GetSprite(InputImageEnum function) const;
  // The caption of a function in the current language; empty when it has none.
  std::string GetCaption(InputImageEnum function) const;

 private:
  static InputImageData Load(const std::string& suffix);

  std::string name_;
  std::array<Picture, FIELD_COUNT> pictures_{};
};

}  // namespace game
