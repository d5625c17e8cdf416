/*
 * Builds the message from table, line and reason, with "(text)" standing in for an unnamed table.
 */
#include "game/content/CSVError.h"

#include <fmt/format.h>

namespace game {

CSVError::CSVError(const std::string& table, int line, const std::string& what)
    : std::runtime_error(fmt::format("CSVReader: {}: line {}: {}", table.empty() ? "(text)" : table, line, what)),
      table_(table),
      line_(line) {}

}  // namespace game
