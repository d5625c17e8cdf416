/*
 * Walks a scenario's data and lists what it refers to but does not have: words missing from the
 * hint table, picture files, and the dialogs and backgrounds named by hotspot actions. Faults
 * makes a Checker for one run, which collects a line per fault with file, place in the JSON and
 * consequence. Report adds logging on top and remembers in a process-wide set which scenarios it
 * has dealt with. Nothing is changed in the scenario, and no fault stops the walk.
 */
#include "game/scenes/ScenarioContentCheck.h"

#include <fmt/format.h>

#include <set>

#include "game/content/ScenarioContentLoader.h"
#include "game/core/GameGlobals.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"

namespace game {

namespace {

using Type = ActionData::ActionType;

// The scenarios whose faults were logged in this run.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  // Registered once, on the first call, after the set it clears; a reset of the process state lets
  // the scenarios be logged again.
  static const host::ProcessStateReset reset([] { reported.clear(); });
  return reported;
}

// With duplicate ids the first element in the list wins, and its type alone decides the checks
// below.
const ExplorationElementSetupData* ElementWithId(const ScenarioSetupData& scenario, const std::string& id) {
  for (const ExplorationElementSetupData& element : scenario.explorationElements) {
    if (element.id == id) return &element;
  }
  return nullptr;
}

// False both for an unknown id and for an element of another type; the messages do not tell the
// two apart.
bool IsOfType(const ScenarioSetupData& scenario, const std::string& id, ExplorationElementType type) {
  const ExplorationElementSetupData* element = ElementWithId(scenario, id);
  return element != nullptr && element->type == type;
}

bool HasWord(const std::string& key) {
  return host::Localization::Current().TryGetLocalizedString(std::string(GameGlobals::stringTableHints), key).has_value();
}

class Checker {
 public:
  explicit Checker(const ScenarioSetupData& scenario) : scenario_(scenario) {
    const ScenarioContentLoader names(host::ResourceStore::Current().root());
    // Used for naming the file in the messages; the checks work on the scenario already in memory.
    file_ = names.DisplayName("scenarios/" + scenario.identifier + ".json");
  }

  std::vector<std::string> Run() {
    for (std::size_t i = 0; i < scenario_.automaticallyAddedHints.size(); ++i) {
      const LocalizedString& word = scenario_.automaticallyAddedHints[i];
      // Words from other tables are passed over unchecked.
      if (word.table == GameGlobals::stringTableHints && !HasWord(word.key)) {
        Add(fmt::format("/automaticallyAddedHints/{0}/key", i), NoWord(word.key));
      }
    }
    for (std::size_t e = 0; e < scenario_.explorationElements.size(); ++e) {
      const ExplorationElementSetupData& element = scenario_.explorationElements[e];
      // The paths are built up level by level with zero-based indices, for example
      // /explorationElements/2/hotspots/0/hotspotActions/1/actionValue.
      const std::string at = fmt::format("/explorationElements/{0}", e);
      Picture(at + "/backgroundParameters/backgroundAsset", element.backgroundParameters.backgroundAsset);
      for (std::size_t h = 0; h < element.hotspots.size(); ++h) {
        const HotspotSetupData& hotspot = element.hotspots[h];
        const std::string hotspotAt = fmt::format("{0}/hotspots/{1}", at, h);
        Picture(hotspotAt + "/asset/image", hotspot.asset.image);
        for (std::size_t a = 0; a < hotspot.hotspotActions.size(); ++a) {
          Action(fmt::format("{0}/hotspotActions/{1}/actionValue", hotspotAt, a), hotspot.hotspotActions[a]);
        }
      }
    }
    // A member is not moved out by a plain return, hence the explicit move. It empties the list,
    // so a Checker serves for one Run.
    return std::move(faults_);
  }

 private:
  void Add(const std::string& pointer, const std::string& what) { faults_.push_back(file_ + ": " + pointer + ": " + what); }

  static std::string NoWord(const std::string& key) {
    return fmt::format("the word {0} has no entry in the \"{1}\" string table; it shows no text", key,
                       GameGlobals::stringTableHints);
  }

  void Picture(const std::string& pointer, const std::string& path) {
    // An empty path means that no picture was set, which is not a fault.
    if (path.empty()) return;
    const host::ResourceStore& store = host::ResourceStore::Current();
    const auto file = store.ResolvePath(path);
    std::error_code ec;
    // The overload with `ec` does not throw, so a file that cannot be examined is reported like a
    // missing one. A directory of that name does not count as a picture either.
    if (file && std::filesystem::is_regular_file(*file, ec)) return;
    Add(pointer, fmt::format("picture {0} not found; the broken picture shows in its place", path));
  }

  void Background(const std::string& pointer, const std::string& id) {
    if (!IsOfType(scenario_, id, ExplorationElementType::Background)) {
      Add(pointer, fmt::format("{0} names no background of this scenario; the hotspot does not move there", id));
    }
  }

  void Action(const std::string& pointer, const ActionData& action) {
    const std::string& value = action.actionValue;
    switch (action.actionType) {
      case Type::OpenDialog:
        if (!IsOfType(scenario_, value, ExplorationElementType::Dialog)) {
          Add(pointer, fmt::format("{0} names no dialog of this scenario; the hotspot opens nothing", value));
        }
        break;
      case Type::AddHint:
        // An action carries no table name, so its value is looked up in the hint table, unlike the
        // automatic hints above, whose own table is tested first.
        if (!HasWord(value)) Add(pointer, NoWord(value));
        break;
      case Type::Navigation_Up:
      case Type::Navigation_Down:
      case Type::Navigation_Left:
      case Type::Navigation_Right: {
        const auto split = value.find('>');
        if (split == std::string::npos) {
          Add(pointer, fmt::format("{0} is not of the form <left>><entered>; the hotspot does not move", value));
          break;
        }
        // As the exploration controller reads it: up to the next '>', if any.
        const auto end = value.find('>', split + 1);
        // Each side is checked by itself, so one value can yield two faults. For "a>b>c", `split`
        // is 1 and `end` is 3: the sides are "a" and "b", and the rest is ignored. For "a>" the
        // second side is empty and is looked up as an empty id.
        Background(pointer, value.substr(0, split));
        Background(pointer, value.substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1));
        break;
      }
      case Type::Navigation_Time: Background(pointer, value); break;
      // Action types not listed above are accepted without a check; a new type that names an
      // element or a word needs its own case.
      default: break;
    }
  }

  // Held by reference, so the scenario must outlive the Checker; Faults meets this with a
  // temporary that ends within its return statement.
  const ScenarioSetupData& scenario_;
  std::string file_;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> ScenarioContentCheck::Faults(const ScenarioSetupData& scenario) {
  return Checker(scenario).Run();
}

int ScenarioContentCheck::Report(const ScenarioSetupData& scenario) {
  const std::vector<std::string> faults = Faults(scenario);
  // insert reports true just the first time an identifier comes in, so repeated calls don't fill
  // the log. A scenario without faults is remembered too, and faults it gains later in the run are
  // counted but not logged.
  if (Reported().insert(scenario.identifier).second) {
    for (const std::string& fault : faults) host::Log::Warning(fault);
  }
  // The full count, also when the logging was skipped.
  return static_cast<int>(faults.size());
}

}  // namespace game
