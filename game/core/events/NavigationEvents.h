#pragma once
// Events of the dialog stack, quick travel and the developer menu.
#include <string>

#include "game/core/EventBase.h"

namespace game {

// The top of the dialog stack changed. The payload is always the empty text.
class UIDialogManagerChangeEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// Open (true) or close (false) the quick travel menu.
class QuickTravelMenuShowEvent : public EventBase<bool> {
  using EventBase::EventBase;
};

// Travel to a scenario.
class QuickTravelMenuButtonPress : public EventBase<> {
 public:
  QuickTravelMenuButtonPress() = default;
  QuickTravelMenuButtonPress(int chapterNumber, int scenarioNumber)
      : chapterNumber_(chapterNumber), scenarioNumber_(scenarioNumber) {}
  int ChapterNumber() const { return chapterNumber_; }
  int ScenarioNumber() const { return scenarioNumber_; }

 private:
  int chapterNumber_ = 0, scenarioNumber_ = 0;
};

// Show or hide quick travel; the payload is true when it is allowed.
class QuickTravelMenuButtonStatusUpdate : public EventBase<bool> {
  using EventBase::EventBase;
};

struct QuickTravelPanelStatusData {
  bool setPanelActive = false;
  bool isRequireSelection = false;
};

// Open or close the quick travel panel.
class QuickTravelPanelStatusUpdate : public EventBase<QuickTravelPanelStatusData> {
  using EventBase::EventBase;
};

// A scenario button's availability.
class QuickTravelScenarioButtonStatus : public EventBase<> {
 public:
  QuickTravelScenarioButtonStatus() = default;
  QuickTravelScenarioButtonStatus(int scenarioNumber, bool isActive)
      : scenarioNumber_(scenarioNumber), isActive_(isActive) {}
  int ScenarioNumber() const { return scenarioNumber_; }
  bool IsActive() const { return isActive_; }

 private:
  int scenarioNumber_ = 0;
  bool isActive_ = false;
};

// Move the selection in the panel; the payload is the direction.
class QuickTravelMenuCycle : public EventBase<bool> {
  using EventBase::EventBase;
};
// Choose the selected scenario (payload always true).
class QuickTravelSelect : public EventBase<bool> {
  using EventBase::EventBase;
};
// Clear the panel's selection (payload always true).
class QuickTravelMenuDeSelectAllButtons : public EventBase<bool> {
  using EventBase::EventBase;
};

// The scenario debug menu was shown (true) or hidden.
class ScenarioDebugMenuOpenedEvent : public EventBase<bool> {
  using EventBase::EventBase;
};

}  // namespace game
