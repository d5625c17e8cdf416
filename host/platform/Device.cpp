/*
 * Finds out what the game reports about its machine. The constructor reads the model name, then
 * takes the identifier from the data folder or makes and stores a new one. A failed store is only
 * logged, so the new identifier still serves this run.
 */
#include "host/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"
#include "host/platform/AtomicFile.h"

namespace host {
namespace {

constinit ServiceSlot<Device> slot;

std::string Trim(std::string s) {
  // Drops spaces and control characters, such as the line break that ends the stored identifier;
  // bytes above 127 stay, so UTF-8 names survive.
  auto notSpace = [](unsigned char c) { return c > ' '; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Must accept exactly what NewIdentifier makes, lower-case digits included, or a stored identifier
// would be replaced at the next start.
bool IsIdentifier(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string Device::NewIdentifier() {
  std::random_device random;
  std::string id;
  // Each of the four 32-bit numbers is padded to 8 digits: 0x1f becomes 0000001f, so the total is
  // always 32.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(random()));
  return id;
}

std::string Device::SystemModel(const std::filesystem::path& dmiProductFile) {
  if (auto product = ReadWholeFile(dmiProductFile)) {
    std::string name = Trim(*product);
    // Boards that were never given a name say so in many ways; those tell nothing.
    if (!name.empty() && name != "To Be Filled By O.E.M." && name != "System Product Name" && name != "Default string") {
      return name;
    }
  }
  utsname u{};
  if (::uname(&u) == 0) {
    std::string name = Trim(std::string(u.sysname) + " " + u.machine);
    if (!name.empty()) return name;
  }
  return "Desktop computer";
}

Device::Device(std::filesystem::path dataDir, bool offline) : model_(SystemModel()), offline_(offline) {
  if (dataDir.empty()) {
    id_ = NewIdentifier();
    return;
  }
  const std::filesystem::path file = dataDir / "device_id";
  if (auto stored = ReadWholeFile(file)) {
    std::string id = Trim(*stored);
    if (IsIdentifier(id)) {
      id_ = id;
      return;
    }
    Log::Warning(fmt::format("Device: {0} does not hold a device identifier; making a new one", file.string()));
  }
  id_ = NewIdentifier();
  std::string error;
  if (!WriteFileAtomically(file, id_ + "\n", &error)) {
    Log::Error(fmt::format("Device: cannot store the device identifier in {0}: {1}", file.string(), error));
  }
}

Device& Device::Current() { return slot.Current(); }

void Device::SetCurrent(Device* device) { slot.Install(device); }

}  // namespace host
