/*
 * Builds a scenario selection screen in code, so that tests can press its cards and arrows and
 * read the outcome from the cards shown, the shared message or the active scene. The constructor
 * registers the scenes, after which a test can prepare a profile and completed cases. Build then
 * wires the whole screen under a switched-off root and switches it on last. Cards are made for the
 * whole database, while the backgrounds follow the package passed in. The card helpers read the
 * selection that Build stored, so they need Build to have run.
 */
#pragma once
// A scenario selection made by hand over the profile fixture's database (main game chapters
// "1" with 01-03 and "2" with 04-05, and a further package, chapter "3" with 13-14): a card per
// scenario with its looks, one shared message, the page arrows with their captions and a
// background per page of the package. The scenes the selection may load are registered as
// empty scenes, so a test reads which one it asked for from the active scene.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/navigation/IntermissionProp.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/navigation/ScenarioSelectionElement.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/game/progress/ProfileFixture.h"

namespace navigationtest {

class SelectionTest : public progresstest::ProfileTest {
 protected:
  SelectionTest() {
    std::vector<std::string> scenes = {"SplashScene", "MainMenu"};
    for (const auto& chapter : database->chapterData()) {
      for (const auto& scenario : chapter->scenarioData) {
        // The chapter number is padded here, while the scenario number goes in as the database
        // writes it: chapter "2" with scenario "04" gives "chapter_02_scenario_04". A selection
        // asking for a name spelled otherwise would not find its scene.
        scenes.push_back(fmt::format("chapter_{:02d}_scenario_{}",
                                     std::stoi(chapter->chapterNumber), scenario->scenarioNumber));
      }
    }
    for (const std::string& name : scenes) {
      // The callback keeps its own copy of the name, because the list of names is gone once the
      // constructor returns.
      world.scenes().Register(name,
                              [name](host::Scene&) { host::GameObject::Create(name + "Root"); });
    }
  }

  std::string ActiveScene() {
    const host::Scene* scene = world.scenes().GetActiveScene();
    return scene != nullptr ? scene->name() : "";
  }

  // A local profile showing `package`.
  game::PlayerProfileController* Profile(game::PackageName package) {
    game::PlayerProfileController* profile = LocalProfile();
    // This sets the package in the profile only. The package given to Build is separate and
    // decides just the number of backgrounds, so a test of a further package has to pass it to
    // both.
    profile->GetCurrentPlayerData().currentSelectedPackage = package;
    return profile;
  }

  // Stores the completion of every scenario of the package up to `number`, as the game does
  // when a case is solved.
  void Complete(game::PlayerProfileController& profile, const std::string& number) {
    // The number is used twice: as text to find the scenario and as an integer for the stored
    // progress, so "03" is saved as 3.
    profile.SaveScenarioCompletion(Scenario(number), std::stoi(number));
  }

  // Builds the selection and lets it start (one frame).
  game::ScenarioSelection* Build(game::PackageName package = game::PackageName::MainGame) {
    host::GameObject* root = host::GameObject::Create("ScenarioSelection");
    // The root stays off while the parts are added, so the selection and its cards start with
    // their lists and references already filled. Switching it on earlier would let them start half
    // wired.
    root->SetActive(false);
    selection = root->AddComponent<game::ScenarioSelection>();
    // The message has to exist before the cards, since AddCard hands this pointer to each of them.
    // It begins hidden, so a test that finds it shown knows a press brought it up.
    message = host::GameObject::Create("LockedMessage", root);
    message->SetActive(false);
    // Cards are made for the chapters of all packages, not just the one asked for. Which of them
    // remain visible is left to the selection, and ShownCards reads the result.
    for (const auto& chapter : database->chapterData()) {
      for (const auto& scenario : chapter->scenarioData) AddCard(root, *scenario);
    }
    const std::vector<game::ChapterSetupData*>* chapters =
        game::ScenarioDatabase::GetChapterForPackages(package);
    // A package without chapters may give a null list; the loop then makes no backgrounds.
    for (std::size_t page = 0; chapters != nullptr && page < chapters->size(); ++page) {
      selection->chapterBackgrounds.emplace_back(
          host::GameObject::Create(fmt::format("Background{}", page), root));
    }
    selection->buttonPreviousChapter = AddButton(root, "PreviousChapter");
    selection->buttonNextChapter = AddButton(root, "NextChapter");
    // The arrows are bound to the selection's own handlers, so clicking a button in a test runs
    // the same code as a direct call to the handler.
    selection->buttonPreviousChapter->onClick +=
        host::Delegate<void()>(selection, &game::ScenarioSelection::OnPreviousChapter);
    selection->buttonNextChapter->onClick +=
        host::Delegate<void()>(selection, &game::ScenarioSelection::OnNextChapter);
    selection->previousChapterLabel = host::GameObject::Create("PreviousChapterLabel", root);
    selection->nextChapterLabel = host::GameObject::Create("NextChapterLabel", root);
    root->SetActive(true);
    Step(1);
    return selection;
  }

  game::ScenarioSelectionElement* Card(const std::string& number) const {
    for (const auto& element : selection->scenarioSelectionElements) {
      // Numbers are compared as integers, so "04" and "4" find the same card. An unknown number
      // records a test failure and returns null.
      if (element && element->scenarioNumber == std::stoi(number)) return element.Get();
    }
    ADD_FAILURE() << "no card " << number;
    return nullptr;
  }
  host::Button* CardButton(const std::string& number) const {
    // The cast holds because AddCard stores a host::Button in this field. The number must belong
    // to an existing card.
    return static_cast<host::Button*>(Card(number)->buttonSelectionHandler.Get());
  }
  // The numbers of the cases whose cards are shown.
  std::vector<std::string> ShownCards() const {
    std::vector<std::string> shown;
    for (const auto& element : selection->scenarioSelectionElements) {
      // This reads the card's own switch, not that of its parents. The result keeps the order in
      // which the cards were made, and 4 is written as "04" to match the database's form.
      if (element && element->gameObject()->activeSelf())
        shown.push_back(fmt::format("{:02d}", element->scenarioNumber));
    }
    return shown;
  }

  // Both pointers are null until Build sets them, and a second Build replaces them.
  game::ScenarioSelection* selection = nullptr;
  host::GameObject* message = nullptr;

 private:
  static host::Button* AddButton(host::GameObject* parent, const std::string& name) {
    host::GameObject* go = host::GameObject::Create(name, parent);
    auto* image = go->AddComponent<host::Image>();
    auto* button = go->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    return button;
  }

  void AddCard(host::GameObject* root, const game::ScenarioSetupData& scenario) {
    host::GameObject* card = host::GameObject::Create("Case" + scenario.scenarioNumber, root);
    auto* element = card->AddComponent<game::ScenarioSelectionElement>();
    element->chapterNumber = std::stoi(scenario.chapterNumber);
    element->scenarioNumber = std::stoi(scenario.scenarioNumber);
    auto* ground = card->AddComponent<host::Image>();
    auto* button = card->AddComponent<host::Button>();
    button->SetTargetGraphic(ground);
    button->onClick += host::Delegate<void()>(element, &game::ScenarioSelectionElement::OnPress);
    element->buttonSelectionHandler = button;
    // The card's background is both the button's target graphic and an entry in bwElements, so the
    // two act on the same image.
    element->bwElements.emplace_back(ground);
    host::GameObject* number = host::GameObject::Create("Number", card);
    element->number = number->AddComponent<host::Image>();
    // Both lists are filled for cases 1 to 14 in order, so the pictures for case n sit at index n
    // - 1: case 13 finds "art/n13.svg" at index 12. Adding a case 15 to the database means raising
    // this limit.
    for (int n = 1; n <= 14; ++n) {
      element->lockedNumbers.push_back(fmt::format("art/n{:02d}.svg", n));
      element->unlockedNumbers.push_back(fmt::format("art/n{:02d}_solved.svg", n));
    }
    element->lockedScroll = host::GameObject::Create("Clip", card);
    element->unlockedScroll = host::GameObject::Create("Seal", card);
    element->openMark = host::GameObject::Create("Open", card);
    element->lockedMark = host::GameObject::Create("Padlock", card);
    host::GameObject* eye = host::GameObject::Create("Eye", card);
    eye->AddComponent<host::Image>();
    // The eye is a child with a button of its own, so pressing it reaches OnEyePress and not the
    // card's OnPress.
    eye->AddComponent<host::Button>()->onClick +=
        host::Delegate<void()>(element, &game::ScenarioSelectionElement::OnEyePress);
    element->eyeButton = eye;
    element->completePreviousMessage = message;
    selection->scenarioSelectionElements.emplace_back(element);
  }
};

}  // namespace navigationtest
