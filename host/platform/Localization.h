#pragma once
// The localization service: string tables per locale, the available and the selected locale.
//
// A table named T is the file "strings/T.csv" of the content folder (see StringTable.h),
// loaded on first use and kept; a table that is missing or malformed is reported once and
// gives no entries. A lookup takes the selected locale's cell; an empty or absent cell falls
// back to FALLBACK_LOCALE ("en"); when that is empty too the lookup fails (the synchronous
// form then gives the empty text and warns once per entry).
//
// Available locales are the host's known locales (in its fixed order) that appear as a
// column of some table in "strings/", then any other column codes in alphabetical order.
// Selecting a locale other than the selected one calls every listener of
// `selectedLocaleChanged` once, in subscription order.
//
// Per-locale picture sets: a string table whose cells are content paths of pictures, several
// separated by ";". GetLocalizedPictureSet gives those of the selected locale (with the same
// fallback), each checked against the content folder.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/core/Signal.h"
#include "host/platform/StringTable.h"

namespace host {

class ResourceStore;

struct Locale {
  std::string code;  // "en", "de", "zh-TW"
  std::string name;  // the language's own name, for the language list: "Deutsch"

  friend bool operator==(const Locale&, const Locale&) = default;
};

// An asynchronous lookup. It completes at the start of a later frame (World::Post); until
// then IsDone() is false. Copies share one operation.
class StringOperation {
 public:
  enum class Status { None, Succeeded, Failed };  // None: not completed yet

  StringOperation();

  bool IsDone() const { return state_->status != Status::None; }
  Status status() const { return state_->status; }
  // The text once succeeded; empty otherwise.
  const std::string& Result() const { return state_->result; }
  // Calls `done` when the operation completes, or at once when it already has.
  void OnCompleted(std::function<void(const StringOperation&)> done);

 private:
  friend class Localization;
  struct State {
    Status status = Status::None;
    std::string result;
    std::vector<std::function<void(const StringOperation&)>> completed;
  };
  void Complete(std::optional<std::string> text);

  std::shared_ptr<State> state_;
};

class Localization {
 public:
  static constexpr const char* FALLBACK_LOCALE = "en";

  // `available` empty: discover the locales from the tables in "strings/" of `resources`.
  // The store is not owned and must outlive the service.
  explicit Localization(const ResourceStore& resources, std::vector<Locale> available = {});

  // ---- locales ----
  const std::vector<Locale>& AvailableLocales() const { return available_; }
  // The selected locale; null until one is selected.
  const Locale* SelectedLocale() const;
  // Selects the available locale with this code; false (with a warning) when there is none.
  bool SelectLocale(const std::string& code);
  // The host's name of a code ("Deutsch" for "de"); the code itself when unknown.
  static std::string DisplayName(const std::string& code);
  // The known locale for a system locale text such as "de_DE.UTF-8" or "pt_BR"; empty when none.
  static std::string CodeFromSystemLocale(const std::string& systemLocale);

  // Called after every change of the selected locale, with the new locale.
  Signal<const Locale&> selectedLocaleChanged;

  // ---- lookups ----
  std::string GetLocalizedString(const std::string& table, const std::string& entry);
  // Nothing when the entry has no text in the selected or the fallback locale.
  std::optional<std::string> TryGetLocalizedString(const std::string& table, const std::string& entry);
  // Completes on a later frame with the text in the locale selected now. Without a current
  // World (no frames will run) it completes at once.
  StringOperation GetLocalizedStringAsync(const std::string& table, const std::string& entry);

  std::vector<std::string> GetLocalizedPictureSet(const std::string& table, const std::string& entry);

  // The table, loaded on first use; null when missing or malformed.
  const StringTable* GetTable(const std::string& table);
  // Table names are matched without regard to ASCII letter case: the game asks for one table
  // as "General" in some places and "general" in others, and the two could not be told apart
  // on a file system that ignores case anyway. A file whose name matches exactly wins.
  static std::string TableKey(std::string_view table);
  // Forgets loaded tables (they are read again on next use).
  void ReloadTables() { tables_.clear(); }

  // The service the game uses. Never null: a service over the default content root stands in.
  static Localization& Current();
  // Installs `service` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(Localization* service);

 private:
  std::optional<std::string> Lookup(const std::string& table, const std::string& entry, const std::string& locale);
  void DiscoverLocales();

  const ResourceStore& resources_;
  std::vector<Locale> available_;
  int selected_ = -1;
  std::map<std::string, std::unique_ptr<StringTable>> tables_;  // null: failed to load
  std::set<std::pair<std::string, std::string>> warnedMissing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted answers check it
};

}  // namespace host
