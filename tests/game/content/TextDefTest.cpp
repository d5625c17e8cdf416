// Localized text access: async delivery, re-delivery on a locale change, dead receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/LocalizedOverrideInts.h"
#include "game/content/LocalizedSpriteArrayData.h"
#include "game/content/TextDef.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Records every text it is given, in order, so a test can see both how often it was called and
// with what. As a component it dies with its game object, which the test for destroyed receivers
// relies on.
class Receiver : public host::Component {
 public:
  std::vector<std::string> texts;
  void OnText(const std::string& text) { texts.push_back(text); }
};

class TextDefTest : public qvtest::WorldTest {
 protected:
  // The members are already built when this body runs, so the localization can be made current
  // here. English is selected before any TextDef exists, so that choice is not a locale change to
  // the tests.
  TextDefTest() {
    host::Localization::SetCurrent(&localization);
    localization.SelectLocale("en");
  }
  // Runs before the members are destroyed, so the current pointer never refers to a localization
  // that is gone.
  ~TextDefTest() override { host::Localization::SetCurrent(nullptr); }

  TextDef* MakeTextDef() { return host::GameObject::Create("TextDef")->AddComponent<TextDef>(); }
  Receiver* MakeReceiver(const char* name) { return host::GameObject::Create(name)->AddComponent<Receiver>(); }

  // Must stay above the localization, which is built from it: members are created in the order of
  // declaration and destroyed in reverse.
  host::ResourceStore store{std::string(QV_FIXTURES_DIR) + "/content"};
  host::Localization localization{store};
};

TEST_F(TextDefTest, AsyncTextsArriveAndComeAgainAfterALocaleChange) {
  TextDef* textDef = MakeTextDef();
  const std::vector<std::string> keys = {"HINT_ANNA", "HINT_KNIFE", "HINT_OAR"};
  std::vector<Receiver*> receivers;
  for (const std::string& key : keys) {
    receivers.push_back(MakeReceiver(key.c_str()));
    TextDef::GetTextAsync("Hints", key, {receivers.back(), &Receiver::OnText});
  }
  // The answers come during later steps, not inside the request, so the test has to advance the
  // world before it looks.
  Step(3);
  EXPECT_EQ(receivers[0]->texts, (std::vector<std::string>{"Anna"}));
  EXPECT_EQ(receivers[2]->texts, (std::vector<std::string>{"oar"}));

  // Nothing is requested again after this; the second text of each receiver comes from the
  // registration made by its first request.
  localization.SelectLocale("ja");
  EXPECT_TRUE(log.Contains(host::Log::Level::Information,
                           "TextDef: locale changed to " + localization.SelectedLocale()->name));
  Step(3);
  EXPECT_EQ(receivers[0]->texts, (std::vector<std::string>{"Anna", "アンナ"}));
  EXPECT_EQ(receivers[1]->texts, (std::vector<std::string>{"knife", "ナイフ"}));
  EXPECT_EQ(receivers[2]->texts, (std::vector<std::string>{"oar", "オール"}));
  // Delivering again must reuse the registrations. If each locale change added new ones, this
  // would be 6 and the texts would multiply.
  EXPECT_EQ(textDef->AsyncRegistrationCount(), 3u);
}

// Covers both ways to name a receiver: a method bound to the component, and a plain callable with
// the component passed beside it as its owner.
TEST_F(TextDefTest, ADestroyedReceiverIsNeverCalledAndItsRegistrationGoes) {
  TextDef* textDef = MakeTextDef();
  Receiver* kept = MakeReceiver("Kept");
  Receiver* gone = MakeReceiver("Gone");
  int plainCalls = 0;
  TextDef::GetTextAsync("Hints", "HINT_ANNA", {kept, &Receiver::OnText});
  TextDef::GetTextAsync("Hints", "HINT_ANNA", {gone, &Receiver::OnText});
  TextDef::GetTextAsync("Hints", "HINT_ANNA", gone, [&](const std::string&) { ++plainCalls; });
  // Destroyed (and freed) before the first answer arrives.
  host::Destroy(gone->gameObject());
  // From here on gone points to freed memory and must not be used. The flush comes before the
  // first step, so both requests are still waiting when their receiver disappears.
  world.FlushDestroyed();
  Step(3);
  EXPECT_EQ(plainCalls, 0);
  EXPECT_EQ(kept->texts.size(), 1u);
  localization.SelectLocale("ja");
  Step(3);
  EXPECT_EQ(plainCalls, 0);
  EXPECT_EQ(kept->texts.size(), 2u);
  // Three requests were made; the two that belonged to the destroyed receiver are dropped and one
  // is left.
  EXPECT_EQ(textDef->AsyncRegistrationCount(), 1u);
}

TEST_F(TextDefTest, FailuresAndTheSynchronousForm) {
  Receiver* r = MakeReceiver("R");
  // Without an instance the callback still runs, at once and with an empty text, so a caller is
  // not left waiting. No step is needed before the checks.
  TextDef::GetTextAsync("Hints", "HINT_ANNA", {r, &Receiver::OnText});
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "TextDef: instance not initialized"));
  EXPECT_EQ(r->texts, (std::vector<std::string>{""}));
  EXPECT_FALSE(TextDef::IsReady());
  // The synchronous lookup needs no instance.
  EXPECT_EQ(TextDef::GetText("Hints", "HINT_KNIFE"), "knife");
  EXPECT_EQ(TextDef::GetText(LocalizedString{"general", "CHAPTER_ONE"}), "The Lighthouse");

  MakeTextDef();
  EXPECT_TRUE(TextDef::IsReady());
  // Removes the empty text from the first request, so the list below holds only the new answer.
  r->texts.clear();
  // An unknown key also gets an answer: a visible text built from table and key, here "Failed
  // Hints-NOPE".
  TextDef::GetTextAsync("Hints", "NOPE", {r, &Receiver::OnText});
  Step(3);
  EXPECT_EQ(r->texts, (std::vector<std::string>{"Failed Hints-NOPE"}));
}

TEST_F(TextDefTest, ReloadCallbacksRunInRegistrationOrder) {
  TextDef* textDef = MakeTextDef();
  std::vector<int> order;
  // Kept in a variable because unregistering needs the same delegate that was registered.
  host::Delegate<void()> second([&] { order.push_back(2); });
  textDef->RegisterTranslationReloadedEvent([&] { order.push_back(1); });
  textDef->RegisterTranslationReloadedEvent(second);
  localization.SelectLocale("ja");
  textDef->UnregisterTranslationReloadedEvent(second);
  localization.SelectLocale("en");
  // The switch to Japanese runs both callbacks, giving 1 and 2. The second is then removed, so the
  // switch back to English adds only 1.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST_F(TextDefTest, PerLocaleValuesAndPictures) {
  LocalizedOverrideInts none;
  int value = 0;
  // With no entry for the locale the call returns false and still writes to its argument: the 0
  // becomes -1.
  EXPECT_FALSE(none.GetValue(value));
  EXPECT_EQ(value, -1);
  LocalizedOverrideInts sizes{{{"en", 30}, {"ja", 24}}};
  localization.SelectLocale("ja");
  EXPECT_TRUE(sizes.GetValue(value));
  EXPECT_EQ(value, 24);

  auto card = [](const char* path) { return std::make_shared<host::Sprite>(path, host::Vec2{1, 1}); };
  LocalizedSpriteArrayData faces;
  faces.defaultSprites = {card("art/en.png")};
  faces.localizedSprites = {{"de", {card("art/de.png")}}};
  // The locale is still Japanese and only German has its own pictures, so the default is used.
  // Adding a Japanese entry below changes the next answer, which shows that the choice is made at
  // each call.
  EXPECT_EQ(faces.GetSprites()[0]->path(), "art/en.png");
  faces.localizedSprites.push_back({"ja", {card("art/ja.png")}});
  EXPECT_EQ(faces.GetSprites()[0]->path(), "art/ja.png");
}

}  // namespace
}  // namespace game
