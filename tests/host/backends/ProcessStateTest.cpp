// ResetProcessState puts every host service back to its stand-in, and the stand-in it gives
// carries nothing over from before the reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/AudioClipLoader.h"
#include "host/audio/Mixer.h"
#include "host/audio/SilentMixer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Analytics.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/Localization.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/Screen.h"
#include "host/text/TextMeasurer.h"
#include "host/ui/Sprite.h"

namespace {

using host::Log;

struct SlotCase {
  std::string name;
  std::function<const void*()> current;
  std::function<const void*()> installOther;  // installs a service made by the test
  // Leaves state in the stand-in, and tells whether the stand-in is without it.
  std::function<void()> dirtyStandIn;
  std::function<bool()> standInIsFresh;
};

// Pass dirty and fresh together: fresh alone is dropped, and dirty alone gives a check that throws
// std::bad_function_call when it runs.
template <class T>
SlotCase Slot(std::string name, std::shared_ptr<T> other, std::function<void(T&)> dirty = {},
              std::function<bool(T&)> fresh = {}) {
  SlotCase c;
  c.name = std::move(name);
  c.current = [] { return static_cast<const void*>(&T::Current()); };
  // Captures the shared pointer by value, so the service lives as long as the row; SetCurrent gets
  // only the raw pointer.
  c.installOther = [other] {
    T::SetCurrent(other.get());
    return static_cast<const void*>(other.get());
  };
  if (dirty) {
    c.dirtyStandIn = [dirty] { dirty(T::Current()); };
    c.standInIsFresh = [fresh] { return fresh(T::Current()); };
  }
  return c;
}

class NoPictures final : public host::SpriteLoader {
 public:
  host::SpritePtr Load(const std::string&) override { return nullptr; }
};

// Whether loading `path` through the current loader reports it (stand-ins report a path once).
template <class Loader>
bool ReportsOnLoad(Loader& loader, const std::string& path) {
  // The capture starts before the load, so a report made by Load ends up in its entries.
  Log::Capture capture;
  loader.Load(path);
  return !capture.Entries().empty();
}

std::vector<SlotCase> Slots(const std::filesystem::path& dir) {
  // The ResourceStore row shares ownership of this store, which keeps it alive after the function
  // returns; the Localization row is built on the same object.
  auto store = std::make_shared<host::ResourceStore>(dir);
  return {
      Slot<host::Mixer>("Mixer", std::make_shared<host::SilentMixer>()),
      Slot<host::AudioClipLoader>(
          "AudioClipLoader", std::make_shared<host::HeaderAudioClipLoader>(dir),
          [](host::AudioClipLoader& l) { l.Load("audio/missing.ogg"); },
          [](host::AudioClipLoader& l) { return ReportsOnLoad(l, "audio/missing.ogg"); }),
      Slot<host::SpriteLoader>(
          "SpriteLoader", std::make_shared<NoPictures>(), [](host::SpriteLoader& l) { l.Load("art/missing.png"); },
          [](host::SpriteLoader& l) { return ReportsOnLoad(l, "art/missing.png"); }),
      Slot<host::TextMeasurer>("TextMeasurer", std::make_shared<host::ApproximateTextMeasurer>()),
      Slot<host::ResourceStore>("ResourceStore", store),
      Slot<host::Localization>(
          "Localization", std::make_shared<host::Localization>(*store, std::vector<host::Locale>{{"en", "English"}}),
          [](host::Localization& l) { ASSERT_TRUE(l.SelectLocale(l.AvailableLocales().at(0).code)); },
          [](host::Localization& l) { return l.SelectedLocale() == nullptr; }),
      Slot<host::PreferenceStore>(
          "PreferenceStore", std::make_shared<host::MemoryPreferenceStore>(),
          [](host::PreferenceStore& s) { s.SetString("left-over", "yes"); },
          [](host::PreferenceStore& s) { return !s.HasKey("left-over"); }),
      Slot<host::Screen>(
          "Screen", std::make_shared<host::Screen>(), [](host::Screen& s) { s.SetSize(10, 20); },
          [](host::Screen& s) { return s.width() == 1280 && s.height() == 720; }),
      Slot<host::Device>("Device", std::make_shared<host::Device>()),
      Slot<host::GamesService>(
          "GamesService", std::make_shared<host::FolderGamesService>("player", dir),
          [](host::GamesService& g) { g.Activate(); }, [](host::GamesService& g) { return !g.IsActivated(); }),
      Slot<host::Analytics>(
          "Analytics", std::make_shared<host::Analytics>(), [](host::Analytics& a) { a.StartDataCollection("u"); },
          [](host::Analytics& a) { return !a.IsCollecting(); }),
      Slot<host::Attribution>(
          "Attribution", std::make_shared<host::Attribution>(), [](host::Attribution& a) { a.SetCustomUserId("u"); },
          [](host::Attribution& a) { return !a.customUserId().has_value(); }),
  };
}

TEST(ProcessState, ResetPutsEveryServiceBackToAFreshStandIn) {
  Log::Capture quiet;  // the stand-ins' reports are not this test's concern
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qv-process-state";
  std::filesystem::create_directories(dir);
  for (const SlotCase& slot : Slots(dir)) {
    SCOPED_TRACE(slot.name);
    const void* standIn = slot.current();
    // Must come before installOther, because the callback acts on whatever is current. A failed
    // ASSERT inside a callback leaves only that callback, not this loop.
    if (slot.dirtyStandIn) slot.dirtyStandIn();
    const void* other = slot.installOther();
    ASSERT_EQ(slot.current(), other);
    // Without a change of address here, the comparison after the reset would prove nothing.
    ASSERT_NE(other, standIn);

    host::ResetProcessState();
    Log::SetConsoleEnabled(false);
    EXPECT_NE(slot.current(), other);
    // Rows without callbacks, such as Mixer and Device, are checked by address alone.
    if (slot.standInIsFresh) {
      EXPECT_TRUE(slot.standInIsFresh());
    }
  }
}

}  // namespace
