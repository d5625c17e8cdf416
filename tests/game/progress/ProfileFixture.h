/*
 * Gives the profile tests a world in which each outside service is a plain field they can set or
 * read. The constructor points the global hook tables at lambdas that capture the fixture, then
 * fills the scenario database; the destructor takes the hooks out again before the fields die.
 * Sign-in runs in two halves: starting the profile parks the callback in pendingAnswer, and Answer
 * later delivers the result. A test therefore sets the store, account and locale first, subscribes
 * its counters, and only then starts the profile.
 */
#pragma once
// A headless world with a memory store, a pinned clock, a fake games service and a small
// scenario database: main game chapters "1" (01-03) and "2" (04-05), and a further package
// whose first scenario is 13 (chapter "3": 13-14).
#include <memory>
#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/core/EventHandler.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace progresstest {

class ProfileTest : public qvtest::WorldTest {
 protected:
  ProfileTest() {
    host::PreferenceStore::SetCurrent(&store);
    game::ProgressPlatform::Reset();
    game::ScenarioProgressSource::Reset();
    game::EventHandler::ResetForTests();
    auto& p = platform();
    // The hooks read the fields when called, not now, so a test can change the clock, account or
    // locale midway and the next call sees it.
    p.unixNow = [this] { return now; };
    p.isSignedIn = [this] { return !account.empty(); };
    p.signedInPlayerId = [this] { return account; };
    // Nothing is answered here. The callback waits until the test calls Answer, which leaves room
    // to look at the state in between.
    p.authenticate = [this](std::function<void(game::ProgressPlatform::SignInStatus)> answer) {
      pendingAnswer = std::move(answer);
    };
    p.availableLocaleCodes = [] { return std::vector<std::string>{"en", "de", "ja", "zh-CN"}; };
    p.selectedLocaleCode = [this] { return selectedLocale; };
    p.selectLocale = [this](const std::string& code) {
      selectedLocale = code;
      // Repeated choices are recorded too, so tests can check how often and in what order a
      // language was selected.
      localeChoices.push_back(code);
    };
    p.analyticsStarted = [this] { return analyticsUser.has_value(); };
    p.startAnalytics = [this](const std::string& id) { analyticsUser = id; };
    p.stopAnalytics = [this] { analyticsUser.reset(); ++analyticsStops; };
    p.setAttributionUserId = [this](const std::string& id) { attributionUser = id; };
    // Clearing stores an empty string, which a test can tell from the empty optional that means
    // the hook was never called.
    p.clearAttributionUserId = [this] { attributionUser = ""; };

    auto* dbObject = host::GameObject::Create("ScenarioDatabase");
    database = dbObject->AddComponent<game::ScenarioDatabase>();
    database->SetChapterData({Chapter("1", {"01", "02", "03"}, game::PackageName::MainGame),
                              Chapter("2", {"04", "05"}, game::PackageName::MainGame),
                              Chapter("3", {"13", "14"}, game::PackageName::DLC1)});
  }
  // The lambdas hold this and the preference store is a member, so both must be unhooked here,
  // before the members are destroyed.
  ~ProfileTest() override {
    game::EventHandler::ResetForTests();
    game::ScenarioProgressSource::Reset();
    game::ProgressPlatform::Reset();
    host::PreferenceStore::SetCurrent(nullptr);
  }

  static game::ProgressPlatform& platform() { return game::ProgressPlatform::Current(); }
  bool Logged(host::Log::Level level, const std::string& text) const { return log.Contains(level, text); }

  static std::shared_ptr<game::ChapterSetupData> Chapter(const std::string& number, std::vector<std::string> scenarios,
                                                         game::PackageName package) {
    auto chapter = std::make_shared<game::ChapterSetupData>();
    chapter->chapterNumber = number;
    for (const auto& s : scenarios) {
      auto scenario = std::make_shared<game::ScenarioSetupData>();
      scenario->chapterNumber = number;
      scenario->scenarioNumber = s;
      scenario->packageName = package;
      chapter->scenarioData.push_back(scenario);
    }
    return chapter;
  }

  // The number must be one that the constructor registered, such as "01" or "13", because the
  // result is dereferenced at once.
  static const game::ScenarioSetupData& Scenario(const std::string& number) {
    return *game::ScenarioDatabase::GetScenarioDataForNumber(number);
  }

  // Adds the profile and runs its start-up (one frame).
  game::PlayerProfileController* StartProfile() {
    auto* object = host::GameObject::Create("PlayerProfileController");
    auto* profile = object->AddComponent<game::PlayerProfileController>();
    Step(1);
    return profile;
  }

  // A started profile for the local player, the sign-in answered as failed.
  game::PlayerProfileController* LocalProfile() {
    auto* profile = StartProfile();
    Answer(false, "Canceled");
    // Start-up messages are dropped so that tests count only their own. The locale choices made so
    // far stay recorded.
    log.Clear();
    return profile;
  }

  // Moves the callback out and empties the field before calling it, so each sign-in request is
  // answered once and a request made inside the callback is not overwritten. Fails the test if no
  // request is waiting.
  void Answer(bool success, const std::string& name) {
    auto answer = std::move(pendingAnswer);
    pendingAnswer = nullptr;
    ASSERT_TRUE(answer);
    answer(game::ProgressPlatform::SignInStatus{success, name});
  }

  // Counts events from the moment of the call, so subscribe before the action under test. The
  // fixture shares ownership of the counter, which keeps the returned pointer valid for the whole
  // test, even after the subscription is reset.
  template <class E>
  int* Count() {
    auto counter = std::make_shared<int>(0);
    counters.push_back(counter);
    game::EventHandler::Instance().SubscribeTo<E>(game::EventHandler::Callback<E>([counter](const E&) { ++*counter; }));
    return counter.get();
  }

  std::int64_t now = 1700000000;
  std::string account;
  std::optional<std::string> selectedLocale;
  std::vector<std::string> localeChoices;
  std::optional<std::string> analyticsUser;
  int analyticsStops = 0;
  std::optional<std::string> attributionUser;
  std::function<void(game::ProgressPlatform::SignInStatus)> pendingAnswer;
  std::vector<std::shared_ptr<int>> counters;
  host::MemoryPreferenceStore store;
  game::ScenarioDatabase* database = nullptr;
};

}  // namespace progresstest
