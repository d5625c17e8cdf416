#pragma once
// What hotspots, the context popup and the input context need from the scenario systems that
// own the answers: the exploration controller (the element a hotspot sits in, its seen-hotspot
// record and whether that record is loaded), the player profile (ready or not), the sound
// manager (cues and clips) and the scenario controller (which scenario plays). Those systems
// install their callables while a scenario scene runs and put the defaults back when it ends.
//
// No hook is ever empty: the defaults are the answers of a scene without those systems (the
// element is the one DTCollaborators names, the profile and the records are ready, nothing was
// seen, no sound plays, the scenario is the one ScenarioProgressSource reports). Text and the
// selected language come through DTCollaborators, like every other text of the scene. Replace a
// hook with another callable, never with an empty one; Reset (and ResetProcessState) puts the
// defaults back.
#include <functional>
#include <string>

#include "game/content/ScenarioRecords.h"
#include "host/core/Math.h"
#include "host/core/Signal.h"

namespace host {
class Component;
class GameObject;
}  // namespace host

namespace game {

class ContextController;
class ExplorationDialog;

struct HotspotServices {
  // Every hook set to its default.
  HotspotServices();

  // The id of the exploration element `object` sits in; "" when none.
  std::function<std::string(const host::GameObject& object)> explorationElementIdOf;
  // The player profile has loaded (hotspots wait for it before reading their record).
  std::function<bool()> isProfileReady;
  // The exploration controller has restored its records (its isAllLoaded).
  std::function<bool()> isExplorationLoaded;
  // CheckRecordedHotspots: the hotspot was recorded as seen in that element.
  std::function<bool(const std::string& hotspotId, const std::string& explorationElementId)> checkRecordedHotspots;
  // Plays a named cue of the sound manager ("hotspotClick", "roomChange", "timeSwitch").
  std::function<void(const std::string& cue)> playCue;
  // Plays an audio clip once, by its content path.
  std::function<void(const std::string& clipPath)> playClip;
  // The component of a dialog that PushDialogEvent carries (the dialog itself, seen as the
  // component it is); none when it cannot be told.
  std::function<host::Component*(ExplorationDialog* dialog)> dialogComponent;
  // Closes an open dialog as its backdrop does (ExplorationDialog::OnBackgroundPressed).
  // Default: hides its object.
  std::function<void(host::Component& dialog)> closeDialog;
  // The identifier of the scenario being played ("chapter_01_scenario_01"); "" when none.
  std::function<std::string()> currentScenarioIdentifier;

  // The scene's context popup; none when the scene has none.
  std::function<ContextController*()> contextController;
  // Marks the thinking element that item slot `slot` sits in as discovered (its flag, then
  // its discovery callback) and, for a discovery made now, refreshes its header.
  std::function<void(const host::GameObject& slot, bool refreshHeader)> markThinkingElementDiscovered;

  // Raised for each discovered item with the position of the hotspot that found it, the zero
  // vector for an item restored from the save (the exploration controller raises it as its
  // OnItemDiscovered). Item slots listen.
  using ItemDiscoveredSignal = host::Signal<const ActionData&, host::Vec2>;
  static ItemDiscoveredSignal& OnItemDiscovered();

  // The one table the game uses; starts with the defaults.
  static HotspotServices& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();
};

}  // namespace game
