/*
 * Turns a type's runtime name into a readable one without its leading namespaces.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so free is the deleter.
  std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                             std::free);
  std::string name = (status == 0 && raw) ? std::string(raw.get()) : std::string(type.name());
  // Drop namespaces, but not inside template arguments.
  const auto bracket = name.find('<');
  // Only the part before '<' is searched: game::Box<game::Item> becomes Box<game::Item>.
  const auto head = name.substr(0, bracket);
  const auto colon = head.rfind("::");
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace game
