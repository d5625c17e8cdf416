// Every loader of content files follows one content-path rule: one table of hostile paths,
// run against each loader. Every file in the fixture is a good file of the loader's kind, and
// the files outside the root are told apart from those inside, so a path that gives nothing
// was refused, and one that reaches outside shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/TextResources.h"
#include "host/anim/AnimatorController.h"
#include "host/audio/AudioClipLoader.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/core/Log.h"
#include "host/platform/ResourceStore.h"
#include "tests/host/audio/WavWriter.h"
#include "tests/host/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// What a load gave.
enum class Got { Nothing, Inside, Outside };

const char* ToString(Got got) {
  switch (got) {
    case Got::Nothing: return "nothing";
    case Got::Inside: return "the file inside";
    case Got::Outside: return "the file outside";
  }
  return "?";
}

// One loader under test.
struct Loader {
  const char* name;
  const char* extension;                         // of its files; replaces "%" in the table's paths
  std::function<std::string(Got side)> file;     // a good file, marked as lying inside or outside
  std::function<Got(const fs::path& root, const std::string& path)> load;
};

void PrintTo(const Loader& loader, std::ostream* out) { *out << loader.name; }

std::string Wav(int frequency) {
  const auto bytes = qvtest::MakeWav({.frequency = frequency});
  return std::string(bytes.begin(), bytes.end());
}

std::string Svg(int size) {
  const std::string n = std::to_string(size);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + n + R"(" height=")" + n + R"(">)" +
         R"(<rect width=")" + n + R"(" height=")" + n + R"(" fill="#ff0000"/></svg>)";
}

Got ByText(const std::optional<std::string>& text) {
  if (!text) return Got::Nothing;
  return *text == "inside" ? Got::Inside : Got::Outside;
}

const Loader LOADERS[] = {
    {"ResourceStore", "txt", [](Got side) { return side == Got::Inside ? "inside"s : "outside"s; },
     [](const fs::path& root, const std::string& path) { return ByText(host::ResourceStore(root).LoadText(path)); }},
    {"AudioClipLoader", "wav", [](Got side) { return Wav(side == Got::Inside ? 22050 : 11025); },
     [](const fs::path& root, const std::string& path) {
       host::HeaderAudioClipLoader loader(root);
       const host::AudioClipPtr clip = loader.Load(path);
       if (!clip) return Got::Nothing;
       return clip->frequency() == 22050 ? Got::Inside : Got::Outside;
     }},
    {"SdlSpriteLoader", "svg", [](Got side) { return Svg(side == Got::Inside ? 4 : 8); },
     [](const fs::path& root, const std::string& path) {
       host::sdl2::SdlSpriteLoader loader(root);
       const host::SpritePtr sprite = loader.Load(path);
       if (sprite->missing()) return Got::Nothing;
       return sprite->nativeSize().x == 4 ? Got::Inside : Got::Outside;
     }},
    // A controller's clip file is a content path below the controller's folder.
    {"AnimatorController", "json",
     [](Got side) { return nlohmann::json{{"name", side == Got::Inside ? "inside" : "outside"}}.dump(); },
     [](const fs::path& root, const std::string& path) {
       const nlohmann::json controller = {{"states", {{{"name", "A"}, {"clip", path}}}}};
       std::string error;
       auto c = host::AnimatorController::Parse(controller.dump(), "ctl.json", root.string(), error);
       if (!c) return Got::Nothing;
       return c->states[0].clip->name == "inside" ? Got::Inside : Got::Outside;
     }},
    // Tables are "tables/<name>.csv" of the current store, so the root here is a "tables"
    // folder and the store's root is the folder above it.
    {"TextResources", "csv", [](Got side) { return side == Got::Inside ? "inside"s : "outside"s; },
     [](const fs::path& root, const std::string& path) {
       host::ResourceStore store(root.parent_path());
       host::ResourceStore::SetCurrent(&store);
       const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
       const std::optional<std::string> text =
           game::TextResources::DefaultLoader()(csv ? path.substr(0, path.size() - 4) : path);
       host::ResourceStore::SetCurrent(nullptr);
       return ByText(text);
     }},
};

// The fixture, below a temporary folder T:
//   T/outside.%  T/content/outside.%  T/away/inner.%     files outside the root
//   T/content/tables/                                     the content root
//     good.%  sub/good.%
//     alias -> sub                                        a link that stays inside
//     leak.% -> T/outside.%  away -> T/away               links that lead out
//     climb.% -> ../../outside.%                          a relative link that climbs out
struct Case {
  const char* what;
  std::string path;  // "%" is the loader's extension, "$T" the temporary folder
  Got expected;
};

const Case CASES[] = {
    {"a plain path", "good.%", Got::Inside},
    {"a path through a folder", "./sub/good.%", Got::Inside},
    {"a link inside the root that stays inside", "alias/good.%", Got::Inside},
    {"the empty path", "", Got::Nothing},
    {"an absolute path, though inside the root", "$T/content/tables/good.%", Got::Nothing},
    {"an absolute path outside", "$T/outside.%", Got::Nothing},
    {"\"..\" at the start", "../outside.%", Got::Nothing},
    {"\"..\" in the middle", "sub/../../outside.%", Got::Nothing},
    {"\"..\" that comes back inside", "sub/../good.%", Got::Nothing},
    {"\"..\" at the end", "sub/..", Got::Nothing},
    {"\"..\" alone", "..", Got::Nothing},
    {"\"..\" below a folder that is not there", "a/../../outside.%", Got::Nothing},
    {"backslashes (a file name on Linux)", "..\\outside.%", Got::Nothing},
    {"backslashes that climb twice", "..\\..\\outside.%", Got::Nothing},
    {"a NUL character", "good.%\0/x"s, Got::Nothing},
    {"a link to a file outside", "leak.%", Got::Nothing},
    {"a link to a folder outside", "away/inner.%", Got::Nothing},
    {"a relative link that climbs out", "climb.%", Got::Nothing},
};

std::string Expand(std::string path, const Loader& loader, const fs::path& temp) {
  for (std::size_t at; (at = path.find('%')) != std::string::npos;) path.replace(at, 1, loader.extension);
  if (path.rfind("$T", 0) == 0) path.replace(0, 2, temp.string());
  return path;
}

class ContentPaths : public ::testing::TestWithParam<Loader> {
 protected:
  ContentPaths() { host::Log::SetConsoleEnabled(false); }

  void Build() {
    const Loader& loader = GetParam();
    const std::string ext = std::string(".") + loader.extension;
    fs::create_directories(root / "sub");
    fs::create_directories(temp / "away");
    const auto write = [&](const fs::path& file, Got side) { std::ofstream(file, std::ios::binary) << loader.file(side); };
    write(temp / ("outside" + ext), Got::Outside);
    write(temp / ("content/outside" + ext), Got::Outside);
    write(temp / ("away/inner" + ext), Got::Outside);
    write(root / ("good" + ext), Got::Inside);
    write(root / ("sub/good" + ext), Got::Inside);
    fs::create_directory_symlink("sub", root / "alias");
    fs::create_symlink(temp / ("outside" + ext), root / ("leak" + ext));
    fs::create_directory_symlink(temp / "away", root / "away");
    fs::create_symlink("../../outside" + ext, root / ("climb" + ext));
  }

  qvtest::TempDir dir;
  const fs::path temp = dir.path();
  const fs::path root = temp / "content/tables";
  host::Log::Capture log;
};

TEST_P(ContentPaths, HostilePathsAreRefusedAndGoodOnesLoad) {
  Build();
  const Loader& loader = GetParam();
  for (const Case& c : CASES) {
    const std::string path = Expand(c.path, loader, temp);
    SCOPED_TRACE(std::string(c.what) + ": " + path);
    const Got got = loader.load(root, path);
    EXPECT_EQ(got, c.expected) << "gave " << ToString(got) << ", expected " << ToString(c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLoader, ContentPaths, ::testing::ValuesIn(LOADERS),
                         [](const ::testing::TestParamInfo<Loader>& info) { return info.param.name; });

}  // namespace
