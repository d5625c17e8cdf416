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

PreferenceStore::Kind PreferenceValues::KindOf(const Map& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return PreferenceStore::Kind::None;
  switch (it->second.index()) {
    case 0: return PreferenceStore::Kind::String;
    case 1: return PreferenceStore::Kind::Int;
    default: return PreferenceStore::Kind::Float;
  }
}

}  // namespace host
