#include "host/platform/PreferenceStore.h"

namespace host {
namespace {
PreferenceStore* installed = nullptr;
}

PreferenceStore& PreferenceStore::Current() {
  if (installed != nullptr) return *installed;
  static MemoryPreferenceStore standIn;
  return standIn;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { installed = store; }

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::int32_t MemoryPreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

PreferenceStore::Kind MemoryPreferenceStore::KindOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Kind::None;
  switch (it->second.index()) {
    case 0: return Kind::String;
    case 1: return Kind::Int;
    default: return Kind::Float;
  }
}

}  // namespace host
