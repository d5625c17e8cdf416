#pragma once
// A content folder for one test: a copy of a fixture (or an empty folder) in a fresh
// temporary folder, removed again with the object. Edits are made in the copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace casecheck_test {

class ContentCopy {
 public:
  explicit ContentCopy(const std::filesystem::path& from = {}) {
    static int made = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("qv-casecheck-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(root_);
    if (from.empty()) {
      std::filesystem::create_directories(root_);
    } else {
      std::filesystem::copy(from, root_, std::filesystem::copy_options::recursive);
    }
  }
  ~ContentCopy() { std::filesystem::remove_all(root_); }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const std::filesystem::path& root() const { return root_; }

  std::string Text(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Writes the file, making its folders.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  void Append(const std::string& relative, const std::string& text) { Write(relative, Text(relative) + text); }
  // Replaces the one place `from` stands in the file; a test whose edit misses fails.
  void Replace(const std::string& relative, const std::string& from, const std::string& to) {
    std::string text = Text(relative);
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
      ADD_FAILURE() << relative << " does not hold \"" << from << "\" exactly once";
      return;
    }
    Write(relative, text.replace(at, from.size(), to));
  }
  void Remove(const std::string& relative) { std::filesystem::remove_all(root_ / relative); }
  void MakeFolder(const std::string& relative) { std::filesystem::create_directories(root_ / relative); }

 private:
  std::filesystem::path root_;
};

}  // namespace casecheck_test
