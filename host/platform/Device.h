#pragma once
// The device the game runs on: a stable identifier, the model name and network reachability.
//
// The identifier is made once (128 random bits as 32 hex digits) and kept in the file
// "device_id" of the data folder, so it survives restarts and tells this installation from
// another one sharing the same cloud folder. Without a data folder it lives for the run only.
// The model name comes from the system (the DMI product name, else the kernel's machine
// description) and is never empty.
#include <filesystem>
#include <string>

namespace host {

class Device {
 public:
  // `dataDir` empty: nothing is stored.
  explicit Device(std::filesystem::path dataDir = {}, bool offline = false);

  const std::string& uniqueIdentifier() const { return id_; }
  const std::string& model() const { return model_; }
  bool IsNetworkReachable() const { return !offline_; }
  void SetOffline(bool offline) { offline_ = offline; }

  // The model name from the system; `dmiProductFile` is read first (tests point it elsewhere).
  static std::string SystemModel(const std::filesystem::path& dmiProductFile = "/sys/devices/virtual/dmi/id/product_name");
  static std::string NewIdentifier();

  // The device the game uses. Never null: a device without a data folder stands in.
  static Device& Current();
  // Installs `device` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(Device* device);

 private:
  std::string id_;
  std::string model_;
  bool offline_ = false;
};

}  // namespace host
