#pragma once
// The base of every exploration element, a background or a dialog. Its id is its record's id,
// and its object is named after that id (the layer key, the path a test or the replay finds).
//
// When its object first becomes active it numbers the text panels under it (SetDtPanelId,
// "0", "1", ... in depth-first order over the objects that are active themselves), tells each
// the element it belongs to, and gathers the hint words of those panels once each has applied
// its localized text; with every panel reported, hintReferencesLoaded() holds and
// ExplorationElementControllerPanelsLocalizationLoaded is published with the element's id.
//
// A dialog is "fully explored" once every hotspot of its record is recorded as seen in it and
// every hint word of its text is collected; CheckCollectedStatus then publishes
// DialogChildsSeenEvent for the hotspot that opened it (its parent hotspot, learnt from
// HotspotClickRefferalEvent), so that hotspot turns seen. It checks whenever a word is
// collected and whenever the element's object is switched off.
//
// On a switch of the time of day (ExplorationElementFadeInEvent) the entered element fades
// itself in over fadeInAnimDuration and then switches the background left off.
#include <functional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"

namespace host {
class CanvasGroup;
class Image;
}  // namespace host

namespace game {

class DTLocalizedPanel;
class DTTextHint;

class ExplorationElementController : public host::Component {
 public:
  static constexpr std::size_t ALLOC_EXPLORATION_HINTS = 20;
  // The parent of the background shown; an element that starts under it takes the input focus.
  static constexpr const char* VISIBLE_BACKGROUNDS = "VisibleBackgrounds";

  // The navigation nodes of an element's hint words, once it has them all.
  using NavigationItemsCallback = std::function<void(const std::vector<host::Component*>& items)>;

  ExplorationElementSetupData explorationElementData;
  host::Ref<host::Image> mainImage;          // the picture; for a dialog, the moving and scaling body
  host::Ref<host::CanvasGroup> canvasGroup;  // may be absent: faded in on a time switch
  std::vector<host::Ref<DTLocalizedPanel>> dtLocPanelReferences;  // panels with at least one hint word
  std::vector<host::Ref<DTTextHint>> allHintReferences;           // their words, panel by panel
  float fadeInAnimDuration = 0.15f;
  std::vector<HotspotSetupData> hotspotsInExplorationElement;  // taken from the record when first needed
  std::string parentHotspotId;                                 // a dialog's opening hotspot; "" until opened
  bool initialStartCalled = false;

  const std::string& ElementId() const { return explorationElementData.id; }
  bool IsBackground() const { return explorationElementData.type == ExplorationElementType::Background; }
  bool IsDialog() const { return explorationElementData.type == ExplorationElementType::Dialog; }
  bool hintReferencesLoaded() const { return hintReferencesLoaded_; }

  const std::vector<host::Ref<DTTextHint>>& GetHints() const { return allHintReferences; }
  // The hint words' navigation nodes, in word order (built on the first call, then kept).
  const std::vector<host::Component*>& GettDynamicButtonNavigationItems();
  // One shared listener for every element; called at once when this element is loaded already.
  void OnDynamicNavigationItemsCreated(NavigationItemsCallback callback);

  // Publishes DialogChildsSeenEvent when this dialog, opened from a hotspot, is fully explored.
  void CheckCollectedStatus();
  bool IsFullyExplored() const;

  // The element `object` sits in (itself included), or none.
  static ExplorationElementController* Of(const host::GameObject& object);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GatherPanels();
  void OnPanelLocalizationApplied(DTLocalizedPanel* panel);
  void OnHotspotClickRefferal(const HotspotClickRefferalEvent& event);
  void OnHintspotsCollected(const HintspotsCollectedEvent& event);
  void OnFadeIn(const ExplorationElementFadeInEvent& event);

  static NavigationItemsCallback& onNavigationItemsCreated();

  bool hintReferencesLoaded_ = false;
  bool subscribed_ = false;
  std::size_t panelCount_ = 0;
  std::vector<host::ObjectId> reported_;  // the panels that have reported, each once
  std::vector<host::Component*> cachedStaticNavigationItems_;  // valid while the words live
  bool navigationItemsBuilt_ = false;
  host::Tween fadeTween_;
};

}  // namespace game
