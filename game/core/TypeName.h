#pragma once
// The unqualified name of a type ("ScenarioDatabase" for game::ScenarioDatabase), for
// object names and log lines that name a class.
#include <string>
#include <typeinfo>

namespace game {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledTypeName(typeid(T));
}

}  // namespace game
