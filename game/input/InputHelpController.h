#pragma once
// InputHelpController: the prompts of one holder, by function. When created it gathers every
// InputHelpImage under its holder (inactive ones too; each function at most once, a later
// duplicate is ignored with a warning) and brings them to the current device's pictures.
// The prompts keep themselves current from then on; the controller shows the holder while
// the player may use the keys or a pad (hideForPointer off, the default) or only while they
// use a controller (hideForPointer on).
#include <map>

#include "game/input/InputImageData.h"
#include "host/scene/Component.h"

namespace game {

class InputFocusChangedEvent;
class InputHelpImage;
class PanelZoomToggledEvent;

class InputHelpController : public host::Component {
 public:
  // ---- scene values ----
  host::Ref<host::GameObject> inputHelpImagesHolder;
  bool hideForPointer = false;

  InputHelpImage* Find(InputImageEnum function) const;
  std::size_t Count() const { return helpersDictionary.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnInputFocusChanged(const InputFocusChangedEvent& event);
  void OnPanelZoomToggled(const PanelZoomToggledEvent& event);

  std::map<InputImageEnum, host::Ref<InputHelpImage>> helpersDictionary;
  bool subscribed_ = false;
};

}  // namespace game
