// Two elements trading places for chosen languages, and back.
#include <gtest/gtest.h>

#include "game/dynamictext/LocalizedLabelSwapper.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

// Checks that a swapper exchanges the places of two elements while a listed language is selected
// and puts them back for an unlisted one. The first test supplies the language through the
// collaborator hook and invokes the change delegate by hand; the second selects locales in a
// `host::Localization`. Both fill the swapper's fields while its object is inactive and activate
// it afterwards.
class LocalizedLabelSwapping : public dttest::DTWorld {};

TEST_F(LocalizedLabelSwapping, ASwappedLanguageTradesThePlacesAtOnceAndAnotherTradesThemBack) {
  std::string language = "en";
  // Captured by reference, so assigning `language` changes the answer, but the swapper hears of it
  // through `LanguageChanged`.
  game::DTCollaborators::Get().selectedLanguageCode = [&language] { return language; };
  host::GameObject* a = host::GameObject::Create("Caption", canvasObject);
  a->transform()->SetAnchoredPosition({-100, 0});
  a->transform()->SetSizeDelta({80, 20});
  host::GameObject* b = host::GameObject::Create("Value", canvasObject);
  b->transform()->SetAnchoredPosition({100, 0});
  b->transform()->SetSizeDelta({200, 30});

  host::GameObject* holder = host::GameObject::Create("Swapper", canvasObject);
  // Kept inactive so that the component is first enabled with both items and the locale list set.
  holder->SetActive(false);
  auto* swapper = holder->AddComponent<game::LocalizedLabelSwapper>();
  swapper->item1 = a->transform();
  swapper->item2 = b->transform();
  swapper->swappedLocales = {"ja"};
  holder->SetActive(true);
  Step();
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(-100, 0));

  language = "ja";
  game::DTCollaborators::LanguageChanged().Invoke();
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(100, 0));
  // The size travels with the position: the caption's 80 x 20 becomes the value's 200 x 30.
  EXPECT_EQ(a->transform()->sizeDelta(), host::Vec2(200, 30));
  EXPECT_EQ(b->transform()->anchoredPosition(), host::Vec2(-100, 0));

  language = "de";
  game::DTCollaborators::LanguageChanged().Invoke();
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(-100, 0));
  EXPECT_EQ(b->transform()->anchoredPosition(), host::Vec2(100, 0));

  // Disabled, it no longer listens.
  holder->SetActive(false);
  language = "ja";
  game::DTCollaborators::LanguageChanged().Invoke();
  // A swapper still listening would have moved the caption to 100 for "ja".
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(-100, 0));
}

}  // namespace

namespace {

// Leaves the language hook as `DTWorld` reset it, so the language comes from the localization
// service.
class HostLocaleSwapping : public dttest::DTWorld {};

TEST_F(HostLocaleSwapping, SelectingALocaleInTheLocalizationServiceSwaps) {
  host::ResourceStore resources(QV_CONTENT_DIR);  // the shipped tables offer "en" and "de"
  host::Localization localization(resources);
  host::Localization::SetCurrent(&localization);
  localization.SelectLocale("en");
  host::GameObject* a = host::GameObject::Create("Caption", canvasObject);
  a->transform()->SetAnchoredPosition({-100, 0});
  host::GameObject* b = host::GameObject::Create("Value", canvasObject);
  b->transform()->SetAnchoredPosition({100, 0});
  host::GameObject* holder = host::GameObject::Create("Swapper", canvasObject);
  holder->SetActive(false);
  auto* swapper = holder->AddComponent<game::LocalizedLabelSwapper>();
  swapper->item1 = a->transform();
  swapper->item2 = b->transform();
  swapper->swappedLocales = {"de"};
  holder->SetActive(true);
  Step();
  localization.SelectLocale("de");
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(100, 0));
  localization.SelectLocale("en");
  EXPECT_EQ(a->transform()->anchoredPosition(), host::Vec2(-100, 0));
  // `localization` ends with this function, before the fixture is torn down, so the swapper goes
  // and the current pointer is cleared while it still exists.
  host::Destroy(holder);
  Step();
  host::Localization::SetCurrent(nullptr);
}

}  // namespace
