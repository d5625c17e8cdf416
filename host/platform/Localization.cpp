/*
 * Serves localized text out of CSV string tables, and works out from those same tables which
 * locales can be offered. Lookups funnel through one path: it fetches the table from a cache,
 * loading it on first use, then tries the wanted locale and after it the fallback. The
 * synchronous, asynchronous and picture-set forms are built on that path and differ in how they
 * deliver the answer. Selecting a locale changes the index that later lookups read and then
 * notifies listeners. Asynchronous answers are posted to the current World, or completed at once
 * without one.
 */
#include "host/platform/Localization.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/World.h"

namespace host {
namespace {

// The stand-in reads the default content root through a store of its own (made first, as the
// first base, because the service keeps a reference to it).
struct StandInResources {
  ResourceStore resources;
};
class StandInLocalization final : private StandInResources, public Localization {
 public:
  StandInLocalization() : Localization(resources) {}
};

constinit ServiceSlot<Localization, StandInLocalization> slot;

// The host's locales, in the order the language list shows them.
const std::vector<Locale>& KnownLocales() {
  // Order matters beyond display: discovered locales are offered in this sequence. Codes use "-"
  // and exact letter case, because they are compared as plain strings with column codes and
  // converted system locales.
  static const std::vector<Locale> known = {
      {"en", "English"},          {"de", "Deutsch"},         {"fr", "Français"},
      {"es", "Español"},          {"it", "Italiano"},        {"pt-BR", "Português (Brasil)"},
      {"nl", "Nederlands"},       {"pl", "Polski"},          {"ru", "Русский"},
      {"tr", "Türkçe"},           {"ja", "日本語"},          {"ko", "한국어"},
      {"zh", "中文"},             {"zh-CN", "简体中文"},     {"zh-TW", "繁體中文"},
  };
  return known;
}

// Strips spaces and tabs only. For an all-blank text the first erase empties it and the second has
// nothing left to remove.
std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

}  // namespace

// ---- StringOperation ----

StringOperation::StringOperation() : state_(std::make_shared<State>()) {}

void StringOperation::OnCompleted(std::function<void(const StringOperation&)> done) {
  if (IsDone()) {
    done(*this);
    return;
  }
  state_->completed.push_back(std::move(done));
}

// Status and result are set before any callback runs, so a callback that registers another one on
// this operation has it called at once. Moving the list into a local also releases the callbacks
// afterwards, even those that hold a copy of the operation and would otherwise keep its state
// alive.
void StringOperation::Complete(std::optional<std::string> text) {
  state_->status = text ? Status::Succeeded : Status::Failed;
  state_->result = text ? std::move(*text) : std::string();
  auto callbacks = std::move(state_->completed);
  state_->completed.clear();
  for (auto& cb : callbacks) cb(*this);
}

// ---- Localization ----

Localization::Localization(const ResourceStore& resources, std::vector<Locale> available)
    : resources_(resources), available_(std::move(available)) {
  if (available_.empty()) DiscoverLocales();
}

void Localization::DiscoverLocales() {
  std::set<std::string> codes;
  std::error_code ec;
  const std::filesystem::path folder = resources_.root() / "strings";
  std::vector<std::string> names;
  // The error_code forms make a missing or unreadable folder end the loop instead of throwing out
  // of the constructor.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv") names.push_back(it->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // This loads and caches every table up front; one that fails to load gives null and adds no
    // codes.
    if (const StringTable* table = GetTable(name)) codes.insert(table->locales().begin(), table->locales().end());
  }
  for (const Locale& known : KnownLocales()) {
    // The erase both tests for the code and removes it, so only unknown codes remain for the next
    // loop. Columns "en", "de" and "xx" give English, Deutsch, then "xx" under its own code.
    if (codes.erase(known.code) != 0) available_.push_back(known);
  }
  for (const std::string& other : codes) available_.push_back({other, other});
  // Keeps the list from ending up empty when no table supplies a locale.
  if (available_.empty()) available_.push_back({FALLBACK_LOCALE, DisplayName(FALLBACK_LOCALE)});
}

std::string Localization::DisplayName(const std::string& code) {
  for (const Locale& known : KnownLocales()) {
    if (known.code == code) return known.name;
  }
  return code;
}

std::string Localization::CodeFromSystemLocale(const std::string& systemLocale) {
  // "pt_BR.UTF-8@euro" -> "pt-BR"
  std::string s = systemLocale.substr(0, systemLocale.find_first_of(".@"));
  std::replace(s.begin(), s.end(), '_', '-');
  if (s.empty() || s == "C" || s == "POSIX") return "";
  for (const Locale& known : KnownLocales()) {
    if (known.code == s) return known.code;
  }
  // Without an exact match the region is dropped: "zh_HK.UTF-8" becomes "zh-HK", then matches
  // "zh". "pt_PT" ends with an empty answer, since plain "pt" is not a known code.
  std::string language = s.substr(0, s.find('-'));
  for (const Locale& known : KnownLocales()) {
    if (known.code == language) return known.code;
  }
  return "";
}

const Locale* Localization::SelectedLocale() const {
  return selected_ >= 0 ? &available_[static_cast<std::size_t>(selected_)] : nullptr;
}

bool Localization::SelectLocale(const std::string& code) {
  for (std::size_t i = 0; i < available_.size(); ++i) {
    if (available_[i].code != code) continue;
    if (selected_ == static_cast<int>(i)) return true;  // no change, no notice
    // Set before the notice, so listeners that look up text already get the new locale.
    selected_ = static_cast<int>(i);
    // A listener may select again; it gets its own notice, after this one's listeners.
    const Locale copy = available_[i];
    selectedLocaleChanged.Invoke(copy);
    return true;
  }
  Log::Warning(fmt::format("Localization: locale \"{0}\" is not available", code));
  return false;
}

std::string Localization::TableKey(std::string_view table) {
  std::string key(table);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

const StringTable* Localization::GetTable(const std::string& table) {
  const std::string key = TableKey(table);
  auto it = tables_.find(key);
  // A cached null is returned as well, so a failed table is neither retried nor logged again until
  // ReloadTables.
  if (it != tables_.end()) return it->second.get();
  std::string contentPath = "strings/" + table + ".csv";
  if (!resources_.Exists(contentPath)) {
    // The same name in another letter case ("general.csv" for "General").
    std::error_code ec;
    for (std::filesystem::directory_iterator file(resources_.root() / "strings", ec), end; !ec && file != end;
         file.increment(ec)) {
      if (file->path().extension() == ".csv" && TableKey(file->path().stem().string()) == key) {
        contentPath = "strings/" + file->path().filename().string();
        break;
      }
    }
  }
  std::unique_ptr<StringTable> loaded;
  if (auto text = resources_.LoadText(contentPath)) {
    auto parsed = StringTable::Parse(*text, contentPath);
    if (parsed.table) {
      loaded = std::make_unique<StringTable>(std::move(*parsed.table));
    } else {
      Log::Error("Localization: malformed string table " + parsed.error + "; nothing loaded from it");
    }
  } else {
    Log::Error(fmt::format("Localization: no string table \"{0}\"", table));
  }
  // Failures are stored too. The returned pointer stays valid while other tables load, but
  // ReloadTables destroys the table behind it.
  return tables_.emplace(key, std::move(loaded)).first->second.get();
}

std::optional<std::string> Localization::Lookup(const std::string& table, const std::string& entry,
                                                const std::string& locale) {
  const StringTable* t = GetTable(table);
  if (t == nullptr) return std::nullopt;
  if (auto text = t->Get(entry, locale); text && !text->empty()) return text;
  if (locale != FALLBACK_LOCALE) {
    if (auto text = t->Get(entry, FALLBACK_LOCALE); text && !text->empty()) return text;
  }
  return std::nullopt;
}

std::optional<std::string> Localization::TryGetLocalizedString(const std::string& table, const std::string& entry) {
  const Locale* locale = SelectedLocale();
  return Lookup(table, entry, locale != nullptr ? locale->code : FALLBACK_LOCALE);
}

std::string Localization::GetLocalizedString(const std::string& table, const std::string& entry) {
  if (auto text = TryGetLocalizedString(table, entry)) return *text;
  // A table that failed to load was already logged by GetTable, so only a missing entry in a
  // loaded table warns here. The emplace reports true just the first time for each pair.
  if (GetTable(table) != nullptr && warnedMissing_.emplace(table, entry).second) {
    Log::Warning(fmt::format("Localization: no text for entry \"{1}\" in table \"{0}\"", table, entry));
  }
  return "";
}

StringOperation Localization::GetLocalizedStringAsync(const std::string& table, const std::string& entry) {
  StringOperation operation;
  const Locale* selected = SelectedLocale();
  // The code is copied now, so a locale change before the answer's frame does not affect this
  // lookup.
  std::string locale = selected != nullptr ? selected->code : FALLBACK_LOCALE;
  World* world = World::CurrentOrNull();
  if (world == nullptr) {
    operation.Complete(Lookup(table, entry, locale));
    return operation;
  }
  // A service destroyed before the answer's frame fails the lookup instead of being reached.
  std::weak_ptr<int> alive = alive_;
  // Captures strings by value because the caller's references may be gone by then; the captured
  // operation shares its state with the one returned.
  world->Post([this, alive, operation, table, entry, locale]() mutable {
    operation.Complete(alive.expired() ? std::nullopt : Lookup(table, entry, locale));
  });
  return operation;
}

std::vector<std::string> Localization::GetLocalizedPictureSet(const std::string& table, const std::string& entry) {
  std::vector<std::string> paths;
  auto cell = TryGetLocalizedString(table, entry);
  if (!cell) return paths;
  std::size_t start = 0;
  // For "a.png; b.png" (12 characters) the parts are 0 to 5 and 6 to 12, then start becomes 13 and
  // the loop ends. A trailing ";" yields one empty part, which is dropped below.
  while (start <= cell->size()) {
    std::size_t end = cell->find(';', start);
    if (end == std::string::npos) end = cell->size();
    std::string path = Trim(cell->substr(start, end - start));
    // Paths that do not resolve are left out silently, so positions in the result can differ from
    // those in the cell.
    if (!path.empty() && resources_.ResolvePath(path)) paths.push_back(std::move(path));
    start = end + 1;
  }
  return paths;
}

Localization& Localization::Current() { return slot.Current(); }

void Localization::SetCurrent(Localization* service) { slot.Install(service); }

}  // namespace host
