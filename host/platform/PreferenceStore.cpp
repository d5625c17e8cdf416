#include "host/platform/PreferenceStore.h"

#include "host/core/ServiceSlot.h"

namespace host {
namespace {
constinit ServiceSlot<PreferenceStore, MemoryPreferenceStore> slot;
}

PreferenceStore& PreferenceStore::Current() { return slot.Current(); }

void PreferenceStore::SetCurrent(PreferenceStore* store) { slot.Install(store); }

PreferenceStore::Kind PreferenceValues::KindOf(const Map& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return PreferenceStore::Kind::None;
  // The cases are positions in PreferenceValues::Value; reordering that variant would change the
  // answers here.
  switch (it->second.index()) {
    case 0: return PreferenceStore::Kind::String;
    case 1: return PreferenceStore::Kind::Int;
    default: return PreferenceStore::Kind::Float;
  }
}

}  // namespace host
