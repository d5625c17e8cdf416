#pragma once
// HowToPlayPanel: the paged "how to play" sheet of a scenario scene. One page is shown at a
// time with a row of dots under it (the dot of the page in view larger and lit); the next
// button turns into a close button on the last page, the previous button is hidden on the
// first. The panel shows itself when the scenario controller asks (OnShowHowToPlay), from the
// pause menu or after the first case's introduction; on the gamepad the page and back inputs
// turn the pages and close it.
//
// With showOnFirstEntry, the main game's first case opens it by itself once per player, as
// soon as the case has started (a case still showing its introduction asks for it when the
// introduction goes instead); a reset of the whole progress brings it back.
//
// Showing it reports the start of the first-time experience; closing it the first time a
// player does so reports the instruction step (TutorialRecord).
#include <vector>

#include "game/core/UIDialog.h"
#include "game/core/events/InputEvents.h"
#include "host/core/Math.h"
#include "host/scene/GameObject.h"
#include "host/ui/Image.h"

namespace host {
class Button;
}

namespace game {

class HowToPlayPanel : public UIDialog {
 public:
  // ---- scene values ----
  std::vector<host::Ref<host::GameObject>> pages;
  std::vector<host::Ref<host::Image>> pageIndicators;  // one per page, sized through their transforms
  host::Color pageIndicatorColourOff{0.5f, 0.5f, 0.5f, 1};
  host::Color pageIndicatorColourOn{1, 1, 1, 1};
  float pageIndicatorSizeOn = 16;
  float pageIndicatorSizeOff = 12;
  host::Ref<host::Button> nextButton;
  host::Ref<host::Button> previousButton;
  host::Ref<host::Button> closeButton;  // the cross in the sheet's corner; may be absent
  host::Ref<host::GameObject> nextButtonIcon;   // shown on the next button before the last page
  host::Ref<host::GameObject> closeButtonIcon;  // shown on it on the last page
  bool showOnFirstEntry = false;

  // The tutorial record of having been shown to the player (TutorialRecord).
  static constexpr const char* TUTORIAL_NAME = "how_to_play";

  void ShowPanel(bool show);
  // Closing by any way (its buttons, the back input, the dialog stack) counts as having read it.
  void Hide() override;
  void ShowPage(int index);
  void NextPage();
  void PreviousPage();
  void NextOrClosePage();
  void RefreshPages();
  int page() const { return page_; }
  int PageCount() const { return static_cast<int>(pages.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnShowHowToPlay(bool show) { ShowPanel(show); }
  bool OnBackPress();
  void OnNextPageEvent(const NextPageEvent&);
  void OnPreviousPageEvent(const PreviousPageEvent&);
  void OnCloseClicked() { ShowPanel(false); }
  void Bind(bool add);

  int page_ = 0;
  bool subscribed_ = false;
  bool firstEntryChecked_ = false;
};

}  // namespace game
