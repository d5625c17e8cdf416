// Content paths: what loads, and what is refused with an error naming the path.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/platform/ResourceStore.h"
#include "tests/host/platform/TempDir.h"

namespace {

using host::Log;

class ResourcePaths : public ::testing::Test {
 protected:
  ResourcePaths() {
    Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(dir / "content/tables");
    std::filesystem::create_directories(dir / "content/art");
    std::ofstream(dir / "content/tables/a.csv") << "x,y\n";
    std::ofstream(dir / "content/art/pic.png") << "PNG";
    std::ofstream(dir / "secret.txt") << "outside";
    std::filesystem::create_directories(dir / "contented");
    std::ofstream(dir / "contented/x.txt") << "sibling";
    // Links: one staying inside the root, two leading out of it.
    std::filesystem::create_symlink(dir / "content/art", dir / "content/alias");
    std::filesystem::create_symlink(dir / "secret.txt", dir / "content/leak.txt");
    std::filesystem::create_symlink(dir.path(), dir / "content/up");
    std::filesystem::create_symlink(dir / "contented", dir / "content/sibling");
  }
  qvtest::TempDir dir;
  Log::Capture log;
};

TEST_F(ResourcePaths, GoodPathsLoadAndEscapesAreRefusedByName) {
  host::ResourceStore store(dir / "content");
  struct Case {
    std::string path;
    bool accepted;
    const char* content;  // when accepted and the file exists
  };
  const std::string absolute = (dir / "content/tables/a.csv").string();
  const Case cases[] = {
      {"tables/a.csv", true, "x,y\n"},
      {"./tables/a.csv", true, "x,y\n"},
      {"art/pic.png", true, "PNG"},
      {"alias/pic.png", true, "PNG"},          // a link that stays inside
      {"tables/missing.csv", true, nullptr},   // acceptable, but no such file
      {absolute, false, nullptr},
      {"/etc/passwd", false, nullptr},
      {"../secret.txt", false, nullptr},
      {"tables/../../secret.txt", false, nullptr},
      {"tables/../tables/a.csv", false, nullptr},  // ".." is refused even when it comes back
      {"leak.txt", false, nullptr},                // a link to a file outside
      {"up/secret.txt", false, nullptr},           // a link to a folder outside
      {"sibling/x.txt", false, nullptr},           // outside, though its name starts like the root's
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.Clear();
    auto resolved = store.ResolvePath(c.path);
    EXPECT_EQ(resolved.has_value(), c.accepted);
    auto text = store.LoadText(c.path);
    if (c.content != nullptr) {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, c.content);
      EXPECT_TRUE(log.Entries().empty());
    } else {
      EXPECT_FALSE(text.has_value());
      ASSERT_GE(log.Count(Log::Level::Error), 1);
      EXPECT_NE(log.Entries().back().text.find("\"" + c.path + "\""), std::string::npos) << log.Entries().back().text;
    }
    if (!c.accepted) {
      EXPECT_NE(log.Entries().front().text.find("refused"), std::string::npos);
    }
  }
}

TEST_F(ResourcePaths, JsonAndBytes) {
  std::ofstream(dir / "content/tables/good.json") << R"({"n": 3})";
  std::ofstream(dir / "content/tables/bad.json") << R"({"n": )";
  host::ResourceStore store(dir / "content");
  auto good = store.LoadJson("tables/good.json");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ((*good)["n"], 3);
  EXPECT_FALSE(store.LoadJson("tables/bad.json").has_value());
  ASSERT_EQ(log.Count(Log::Level::Error), 1);
  EXPECT_NE(log.Entries().back().text.find("tables/bad.json"), std::string::npos);
  auto bytes = store.LoadBytes("art/pic.png");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 3u);
}

// A content folder that cannot serve is named for what it is, and a path the system cannot
// follow is not mistaken for one that leads out of the folder.
TEST_F(ResourcePaths, UnusableContentFoldersSayWhy) {
  const std::string tooLong = (dir / std::string(300, 'a')).string();
  struct Case {
    std::filesystem::path folder;
    std::string problem;  // empty: usable
  };
  const Case cases[] = {
      {dir / "content", ""},
      {dir / "secret.txt", (dir / "secret.txt").string() + " is not a folder"},
      {dir / "nowhere", (dir / "nowhere").string() + " does not exist"},
      {tooLong, tooLong + " cannot be used: File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string());
    EXPECT_EQ(host::ContentFolderProblem(c.folder), c.problem);
    log.Clear();
    host::ResourceStore store(c.folder);
    if (c.problem.empty()) {
      EXPECT_TRUE(log.Entries().empty());
    } else {
      EXPECT_TRUE(log.Contains(Log::Level::Error, "ResourceStore: content folder " + c.problem));
    }
  }

  host::ResourceStore longRoot(tooLong);
  log.Clear();
  EXPECT_FALSE(longRoot.ResolvePath("art/pic.png").has_value());
  ASSERT_EQ(log.Count(Log::Level::Error), 1);
  const std::string& line = log.Entries().back().text;
  EXPECT_NE(line.find("cannot be resolved"), std::string::npos) << line;
  EXPECT_NE(line.find("File name too long"), std::string::npos) << line;
  EXPECT_EQ(line.find("outside"), std::string::npos) << line;
}

}  // namespace
