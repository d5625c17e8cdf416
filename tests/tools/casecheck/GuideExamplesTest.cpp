// The authoring guide (content/README.md) teaches by example: the blocks tagged with a file
// name ("```csv file=strings/Hints.csv") are the files of one small case. Written into an
// empty folder they must pass the case checker without an error or a warning, and between
// them show every tag and attribute of the markup the guide describes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"

namespace {

struct Block {
  std::string language;  // the first word after the backticks
  std::string file;      // the value of "file=", empty when untagged
  std::string text;
  int line = 0;  // of the opening fence
};

std::vector<Block> FencedBlocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line;
  int number = 0;
  Block* open = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) != 0) {
      if (open != nullptr) open->text += line + "\n";
      continue;
    }
    if (open != nullptr) {
      open = nullptr;
      continue;
    }
    Block block;
    block.line = number;
    std::istringstream info(line.substr(3));
    info >> block.language;
    for (std::string word; info >> word;) {
      if (word.rfind("file=", 0) == 0) block.file = word.substr(5);
    }
    blocks.push_back(block);
    open = &blocks.back();
  }
  EXPECT_EQ(open, nullptr) << "a fenced block is not closed";
  return blocks;
}

std::string Guide() {
  std::ifstream in(std::string(QV_CONTENT_DIR) + "/README.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GuideExamples, TheExampleCasePassesTheChecker) {
  const std::vector<Block> blocks = FencedBlocks(Guide());
  std::map<std::string, std::string> files;  // a file given in several blocks is their concatenation
  for (const Block& b : blocks) {
    // Every example of a content file is part of the checked case.
    if (b.language == "csv" || b.language == "json" || b.language == "svg") {
      EXPECT_FALSE(b.file.empty()) << "the " << b.language << " block at line " << b.line
                                   << " of content/README.md names no file=";
    }
    if (!b.file.empty()) files[b.file] += b.text;
  }
  for (const char* required : {"chapters.json", "tables/chapterdata.csv", "tables/scenariodata.csv",
                               "tables/hinttype_lookup.csv", "strings/Hints.csv", "strings/General.csv"}) {
    EXPECT_TRUE(files.count(required)) << required;
  }

  casecheck_test::ContentCopy folder;
  std::string texts;
  for (const auto& [file, text] : files) {
    folder.Write(file, text);
    if (file.rfind("strings/", 0) == 0) texts += text;
  }
  const tools::CaseCheckReport report = tools::CheckContent(folder.root());
  std::vector<std::string> findings;
  for (const auto& f : report.findings) findings.push_back(f.text);
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_EQ(report.filesRead, static_cast<int>(files.size()));

  for (const char* shown : {"[hint=", ",text=", ",hint=", ",extrahint=", "[labelid=", ",textkey=", ",selected=true",
                            ",showsolution=true", "[image=", "[dttext=", "\"\""}) {
    EXPECT_NE(texts.find(shown), std::string::npos) << "no example shows " << shown;
  }
}

}  // namespace
