/*
 * Opens tables for the row loops and reads the integers a record cannot do without.
 */
#include "game/content/DefLoader.h"

#include <stdexcept>

namespace game {

CSVReader DefLoader::LoadCsvFromFile(const std::string& csvFile) {
  host::Log::Information("DefLoader: Loading " + csvFile);
  return CSVReader::LoadFromFile(csvFile);
}

int DefLoader::RequireInt(CSVReader& csv, const std::string& column) {
  const std::string text = csv.Get(column, "");
  if (std::optional<int> value = CSVReader::ParseInt(text)) return *value;
  // Not a CSVError, so EachRecord drops just this row and continues.
  throw std::runtime_error(fmt::format("column {} holds '{}', which is not a whole number", column, text));
}

}  // namespace game
