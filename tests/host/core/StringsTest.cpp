// The one replace-every-occurrence helper that the markup and the CSV reader share.
#include <gtest/gtest.h>

#include "host/core/Strings.h"

namespace {

TEST(Strings, ReplaceAll) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"a\"\"b\"\"", "\"\"", "\"", "a\"b\""},
      {"no match here", "xyz", "!", "no match here"},
      {"", "a", "b", ""},
      // Matches are taken left to right and do not overlap.
      {"aaa", "aa", "b", "ba"},
      // What a replacement inserts is not searched again, so this ends.
      {"aa", "a", "aa", "aaaa"},
      // An empty pattern matches nothing (instead of looping forever).
      {"abc", "", "x", "abc"},
      {"\xC6\xB1 x\xC6\xB1 ", "\xC6\xB1", "", " x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ReplaceAll(c.text, c.from, c.to), c.expected) << c.text << " / " << c.from;
  }
}

}  // namespace
