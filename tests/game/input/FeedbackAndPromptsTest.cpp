// The vibrator's setting and effects, the gesture handler's timing, and the picture sets of
// the prompts.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/GestureHandler.h"
#include "game/input/InputHelpController.h"
#include "game/input/InputHelpImage.h"
#include "game/input/InputImageData.h"
#include "game/input/Vibrator.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/game/input/InputFixture.h"

namespace inputtest {
namespace {

using game::InputImageEnum;

// A pad with motors that writes down what it is asked to do.
class RumblePad : public host::InputDevice {
 public:
  // Takes the same device kind as the fixture's own pad, so a test using it has two gamepads
  // connected.
  RumblePad() : InputDevice("Gamepad", "Rumble pad") {}
  // Answers true, as a pad that accepted the request would, and keeps each request in order.
  bool Rumble(float low, float high, std::uint32_t ms) override {
    requests.push_back({low, high, ms});
    return true;
  }
  bool canRumble() const override { return true; }
  struct Request {
    float low, high;
    std::uint32_t ms;
  };
  std::vector<Request> requests;
};

// Installs a memory preference store, a resource store, English texts and the SDL picture loader
// as the process-wide current services, which the code under test looks up by itself. The services
// are members of the fixture and are only lent out as pointers. The localization is built from the
// resource store, so that member must stay declared before it.
class FeedbackTest : public InputFixture {
 public:
  FeedbackTest() {
    host::PreferenceStore::SetCurrent(&store);
    host::ResourceStore::SetCurrent(&resources);
    localization.SelectLocale("en");
    host::Localization::SetCurrent(&localization);
    host::SpriteLoader::SetCurrent(&pictures);
  }
  // Runs before the members are destroyed, so no current pointer is left on a dead service while
  // the rest of the fixture is torn down.
  ~FeedbackTest() override {
    host::SpriteLoader::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
    host::PreferenceStore::SetCurrent(nullptr);
  }
  host::MemoryPreferenceStore store;
  host::ResourceStore resources;
  host::Localization localization{resources};
  host::sdl2::SdlSpriteLoader pictures;
};

TEST_F(FeedbackTest, VibrationSwitchedOffStaysOffAfterARestartAndPlaysNothing) {
  auto owned = std::make_unique<RumblePad>();
  // AddDevice takes over the ownership and leaves the unique_ptr empty, so the plain pointer is
  // taken beforehand to read the requests later.
  RumblePad* rumble = owned.get();
  const int id = input.AddDevice(std::move(owned)).id();
  Press(id, "buttonSouth");  // the pad in use
  int events = 0;
  game::EventHandler::Instance().SubscribeTo<game::VibrateFeedbackEvent>([&](const auto&) { ++events; });

  game::Vibrator::Instance()->VibratePop();
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(rumble->requests.empty());

  game::Vibrator::Disable();
  game::Vibrator::SaveVibrationSettings();
  // The stored 1 means switched off. The fallback of -1 makes a key that was never written fail
  // the check.
  EXPECT_EQ(store.GetInt(game::Vibrator::VIBRATION_KEY, -1), 1);
  // A new run reads the stored setting.
  host::ResetProcessState();
  // The reset stands for the restart, so the store has to be made current again. The store object
  // itself lives on in the fixture and still holds the saved 1.
  host::PreferenceStore::SetCurrent(&store);
  rumble->requests.clear();
  events = 0;
  // Subscribed anew after the reset; without a live subscription the count of 0 below would prove
  // nothing.
  game::EventHandler::Instance().SubscribeTo<game::VibrateFeedbackEvent>([&](const auto&) { ++events; });
  EXPECT_TRUE(game::Vibrator::IsDisabled());
  game::Vibrator::Instance()->Vibrate();
  game::Vibrator::Instance()->VibratePeek();
  game::Vibrator::Instance()->VibrateAndroidCustom(-1, {150, 50, 150, 50, 50});
  // Half a second at 60 frames a second, so that a pulse played with a delay would also be caught.
  Step(30);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(rumble->requests.empty());
}

TEST_F(FeedbackTest, AFreshInstallVibratesAndASecondVibratorGoes) {
  EXPECT_FALSE(game::Vibrator::IsDisabled());
  // No vibrator was placed in the world before, so Instance() has to supply one itself.
  game::Vibrator* first = game::Vibrator::Instance();
  host::GameObject::Create("Another")->AddComponent<game::Vibrator>();
  // Gives the newcomer a frame to find that there is already a vibrator and to be removed before
  // the count.
  Step();
  EXPECT_EQ(game::Vibrator::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<game::Vibrator>().size(), 1u);
}

TEST_F(FeedbackTest, GesturesFireOnTimeAndOnlyOnce) {
  // One press of heldFrames frames, with the number of start and end notices expected once it is
  // released. A LongTap held for 60 frames passes its 39 and fires once, not again in the 21
  // frames after; LongTapDebug needs 90, so 60 gives nothing and 120 gives one. Only Touch ends on
  // release.
  struct Case {
    game::GestureHandler::Gesture gesture;
    int heldFrames;
    int fired, ended;
  };
  // At 60 frames a second: 0.65 s is 39 frames, 1.5 s is 90.
  const Case cases[] = {
      {game::GestureHandler::Gesture::LongTap, 30, 0, 0},
      {game::GestureHandler::Gesture::LongTap, 60, 1, 0},
      {game::GestureHandler::Gesture::LongTapDebug, 60, 0, 0},
      {game::GestureHandler::Gesture::LongTapDebug, 120, 1, 0},
      {game::GestureHandler::Gesture::Touch, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    auto* gesture = host::GameObject::Create("Gesture")->AddComponent<game::GestureHandler>();
    gesture->gesture = c.gesture;
    int fired = 0, ended = 0;
    gesture->gestureEvent += [&] { ++fired; };
    gesture->gestureEndEvent += [&] { ++ended; };
    host::PointerEventData pointer;
    gesture->OnPointerDown(pointer);
    Step(c.heldFrames);
    gesture->OnPointerUp(pointer);
    Step();
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(ended, c.ended);
    // The pointer is already up, yet the end notice must still come: a LongTap goes from 0 to 1, a
    // Touch from 1 to 2.
    gesture->OnApplicationFocus(false);
    EXPECT_EQ(ended, c.ended + 1) << "losing the focus ends every kind";
    // The callbacks hold references to this round's counters, so the gesture must be gone before
    // the counters go out of scope.
    host::Destroy(gesture->gameObject());
    Step();
  }
}

TEST_F(FeedbackTest, ThePictureSetsCoverTheirFunctionsAndAFunctionWithoutAPictureIsHidden) {
  const game::InputImageData& keys = game::InputImageData::GetAsset(game::InputImageData::SUFFIX_PC);
  const game::InputImageData& pad = game::InputImageData::GetAsset(game::InputImageData::SUFFIX_GAMEPAD);
  for (InputImageEnum function : {InputImageEnum::Confirm, InputImageEnum::Back, InputImageEnum::Menu,
                                  InputImageEnum::ToggleHintsPanel, InputImageEnum::ThinkingPanelNext}) {
    SCOPED_TRACE(static_cast<int>(function));
    // ASSERT rather than EXPECT, because the next line dereferences the sprite.
    ASSERT_NE(keys.GetSprite(function), nullptr);
    EXPECT_FALSE(keys.GetSprite(function)->missing());
    EXPECT_FALSE(keys.GetCaption(function).empty()) << "a key says which";
    ASSERT_NE(pad.GetSprite(function), nullptr);
    EXPECT_FALSE(pad.GetSprite(function)->missing());
  }
  EXPECT_EQ(keys.GetCaption(InputImageEnum::Back), "Esc");
  EXPECT_EQ(keys.GetSprite(InputImageEnum::Pointer), nullptr) << "the keyboard set has no pointer picture";
  // A value outside the enum yields no picture, just like a function the set lacks.
  EXPECT_EQ(keys.GetSprite(static_cast<InputImageEnum>(99)), nullptr);
  // GetAsset returns a reference, so a set that cannot be read comes back without pictures and the
  // failure shows only in the log.
  EXPECT_TRUE(game::InputImageData::GetAsset("Switch").GetSprite(InputImageEnum::Confirm) == nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "Input image set input/InputImageData/InputImageData_Switch.json could not be read"));

  host::GameObject* holder = host::GameObject::Create("Holder");
  game::InputHelpImage* pointer = game::InputHelpImage::Create("Pointer", holder, InputImageEnum::Pointer);
  game::InputHelpImage* back = game::InputHelpImage::Create("Back", holder, InputImageEnum::Back);
  // The controller is added after the images and must find the ones already under its object.
  auto* controller = holder->AddComponent<game::InputHelpController>();
  Step();
  EXPECT_EQ(controller->Find(InputImageEnum::Back), back);
  EXPECT_FALSE(pointer->image->enabled()) << "no picture: hidden";
  EXPECT_FALSE(pointer->caption->gameObject()->activeSelf());
  EXPECT_TRUE(back->image->enabled());
  // The keyboard's caption appears because no pad has been used in this test.
  EXPECT_EQ(back->caption->text(), "Esc");
  EXPECT_FLOAT_EQ(back->rectTransform->sizeDelta().y, game::InputHelpImage::DEFAULT_HEIGHT);
}

}  // namespace
}  // namespace inputtest
