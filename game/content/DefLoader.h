#pragma once
// Records of the definition tables and the generic loops that fill them.
//
// Every data row becomes a new T (derived from DefLoader) whose LoadAndVerify reads the
// reader's current row. Line numbers count data rows from 1. A row whose record rejects it
// or throws is logged ("Caught exception on line {0} of {1}: {2}") and dropped; the other
// rows load. A duplicate key is logged and the later row wins (multi-map forms keep both).
// A table that cannot be read as a whole (CSVError) is logged as an error naming the table
// and the line; the loop stops there and the call returns false. Records are owned by the
// containers they are loaded into.
#include <fmt/format.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/content/CSVError.h"
#include "game/content/CSVReader.h"
#include "host/core/Log.h"

namespace game {

class IDefLoader {
 public:
  virtual ~IDefLoader() = default;
  virtual bool Load(CSVReader& csv, const std::string& file, int lineNumber) = 0;
};

class DefLoader : public IDefLoader {
 public:
  template <class T>
  using Map = std::map<std::string, std::unique_ptr<T>>;
  template <class T>
  using MultiMap = std::map<std::string, std::vector<std::unique_ptr<T>>>;
  template <class T>
  using List = std::vector<std::unique_ptr<T>>;
  template <class T>
  using PostProcessor = std::function<void(std::vector<std::unique_ptr<T>>&)>;

  bool Load(CSVReader& csv, const std::string& file, int lineNumber) override = 0;
  virtual bool LoadAndVerify(CSVReader& csv, const std::string& file, int lineNumber) {
    return Load(csv, file, lineNumber);
  }

  // Logs "DefLoader: Loading <name>" and reads the table (resource, else file, else empty).
  // Throws CSVError when the header cannot be read.
  static CSVReader LoadCsvFromFile(const std::string& csvFile);

  // ---- map forms: one record per key ----
  template <class T>
  static bool LoadDefs(const std::string& csvFile, const std::string& key, Map<T>& dict) {
    dict.clear();
    return LoadDefsAdditive<T>(csvFile, key, dict);
  }
  template <class T>
  static bool LoadDefs(CSVReader& csv, const std::string& csvFile, const std::string& key, Map<T>& dict) {
    dict.clear();
    return LoadDefsAdditive<T>(csv, csvFile, key, dict);
  }
  template <class T>
  static bool LoadDefsAdditive(const std::string& csvFile, const std::string& key, Map<T>& dict) {
    return WithFile(csvFile, [&](CSVReader& csv) { return LoadDefsAdditive<T>(csv, csvFile, key, dict); });
  }
  template <class T>
  static bool LoadDefsAdditive(CSVReader& csv, const std::string& csvFile, const std::string& key, Map<T>& dict) {
    host::Log::Information("DefLoader: Processing " + csvFile);
    return EachRecord<T>(csv, csvFile, [&](std::unique_ptr<T> record, int lineNumber) {
      std::string keyValue = csv.Get(key, "");
      if (dict.count(keyValue) != 0) {
        host::Log::Warning(fmt::format("Duplicate key ({0}={1}) found in {2} on line {3}", key, keyValue, csvFile,
                                       lineNumber));
      }
      dict[std::move(keyValue)] = std::move(record);
    });
  }

  // ---- multi-map forms: every record kept, in row order, under its key ----
  template <class T>
  static bool LoadDefs(const std::string& csvFile, const std::string& key, MultiMap<T>& dict,
                       const PostProcessor<T>& postProcessor) {
    dict.clear();
    return WithFile(csvFile,
                    [&](CSVReader& csv) { return LoadDefsAdditive<T>(csv, csvFile, key, dict, postProcessor); });
  }
  template <class T>
  static bool LoadDefs(CSVReader& csv, const std::string& csvFile, const std::string& key, MultiMap<T>& dict,
                       const PostProcessor<T>& postProcessor) {
    dict.clear();
    return LoadDefsAdditive<T>(csv, csvFile, key, dict, postProcessor);
  }
  template <class T>
  static bool LoadDefsAdditive(const std::string& csvFile, const std::string& key, MultiMap<T>& dict) {
    return WithFile(csvFile, [&](CSVReader& csv) { return LoadDefsAdditive<T>(csv, csvFile, key, dict, nullptr); });
  }
  template <class T>
  static bool LoadDefsAdditive(CSVReader& csv, const std::string& csvFile, const std::string& key,
                               MultiMap<T>& dict, const PostProcessor<T>& postProcessor) {
    host::Log::Information("DefLoader: Processing " + csvFile);
    const bool whole = EachRecord<T>(csv, csvFile, [&](std::unique_ptr<T> record, int) {
      dict[csv.Get(key, "")].push_back(std::move(record));
    });
    if (whole && postProcessor) {
      for (auto& [name, list] : dict) postProcessor(list);
    }
    return whole;
  }

  // ---- list form: every record in row order ----
  template <class T>
  static bool LoadDefs(CSVReader& csv, const std::string& csvFile, List<T>& list) {
    host::Log::Information("DefLoader: Processing " + csvFile);
    list.clear();
    const bool whole =
        EachRecord<T>(csv, csvFile, [&](std::unique_ptr<T> record, int) { list.push_back(std::move(record)); });
    if (whole) host::Log::Information("DefLoader: Finished Processing " + csvFile);
    return whole;
  }

 protected:
  // A decimal integer column; throws (rejecting the row) when it is empty or not a number.
  static int RequireInt(CSVReader& csv, const std::string& column);

 private:
  template <class F>
  static bool WithFile(const std::string& csvFile, F&& body) {
    try {
      CSVReader csv = LoadCsvFromFile(csvFile);
      return body(csv);
    } catch (const CSVError& e) {
      host::Log::Error(e.what());
      return false;
    }
  }

  // Runs the row loop; `accept(record, lineNumber)` stores an accepted record. Throws nothing:
  // a table-level failure is logged and gives false.
  template <class T, class Accept>
  static bool EachRecord(CSVReader& csv, const std::string& csvFile, Accept&& accept) {
    int lineNumber = 0;
    try {
      while (csv.NextLine()) {
        ++lineNumber;
        try {
          auto record = std::make_unique<T>();
          if (record->LoadAndVerify(csv, csvFile, lineNumber)) accept(std::move(record), lineNumber);
        } catch (const CSVError&) {
          throw;
        } catch (const std::exception& e) {
          host::Log::Error(fmt::format("Caught exception on line {0} of {1}: {2}", lineNumber, csvFile, e.what()));
        }
      }
    } catch (const CSVError& e) {
      host::Log::Error(e.what());
      return false;
    }
    return true;
  }
};

}  // namespace game
