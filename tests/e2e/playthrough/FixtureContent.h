#pragma once
// A copy of the game's content folder in a temporary folder, with one scenario file changed
// by a test: a shipped case as it would be written with a different field, played by the real
// game over the copy.
//
//   e2e::FixtureContent content;
//   content.EditScenario("chapter_01_scenario_01", [](nlohmann::json& s) { s["automaticallyAddedHints"] = nlohmann::json::array(); });
//   e2e::GameSession game(folder.path(), content.root());
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/host/platform/TempDir.h"

namespace e2e {

class FixtureContent {
 public:
  FixtureContent() : folder_("qv-e2e-content") {
    std::error_code ec;
    std::filesystem::copy(QV_CONTENT_DIR, root(), std::filesystem::copy_options::recursive, ec);
    EXPECT_FALSE(ec) << "copying the content: " << ec.message();
  }

  std::filesystem::path root() const { return folder_.path() / "content"; }

  void EditScenario(const std::string& identifier, const std::function<void(nlohmann::json&)>& edit) {
    const std::filesystem::path file = root() / "scenarios" / (identifier + ".json");
    nlohmann::json scenario;
    {
      std::ifstream in(file);
      ASSERT_TRUE(in) << file;
      in >> scenario;
    }
    edit(scenario);
    std::ofstream out(file, std::ios::trunc);
    out << scenario.dump(2);
  }

 private:
  qvtest::TempDir folder_;
};

}  // namespace e2e
