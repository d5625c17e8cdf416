#include "host/scene/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace host::cast_detail {

std::uint32_t NumberOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> numbers;
  // Numbers start at 1: 0 in a component means "not numbered yet".
  const auto [it, added] = numbers.emplace(type, static_cast<std::uint32_t>(numbers.size() + 1));
  return it->second;
}

}  // namespace host::cast_detail
