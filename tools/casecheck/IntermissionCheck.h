#pragma once
// The intermissions of a content folder (intermissions/*.json), read with the game's own
// loader: a file the game refuses, and every picture, speech-bubble text key (table
// "Intermissions", in each of its languages) and music that a file names but the folder does
// not hold. Each finding names the file and the line of the value it is about.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class IntermissionCheck {
 public:
  struct Finding {
    enum class Level { Error, Warning };
    std::string file;  // relative to the content folder: "intermissions/chapter_01_intro.json"
    int line = 1;      // 1-based
    Level level = Level::Error;
    std::string message;
    // "<file>:<line>: <level>: <message>"
    std::string Format() const;
    // "<file>:<line>: <message>", for a report that prints the level itself.
    std::string Located() const;
  };

  static constexpr const char* FOLDER = "intermissions";
  static constexpr const char* TABLE_FILE = "strings/Intermissions.csv";

  // Every finding of the folder's intermissions, file by file in name order. `filesRead` (if
  // given) is increased by the number of files read.
  static std::vector<Finding> Run(const std::filesystem::path& contentRoot, int* filesRead = nullptr);

  // The 1-based line on which the value at `pointer` (a JSON pointer, "" for the whole text)
  // starts in `text`; 1 when the text does not reach it.
  static int LineOf(const std::string& text, const std::string& pointer);
};

}  // namespace tools
