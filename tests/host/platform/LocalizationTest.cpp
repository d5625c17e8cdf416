// The localization service over the fixture content: lookups with fallback, asynchronous
// lookups on later frames, locales and their change notice, picture sets.
#include <gtest/gtest.h>

#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Localization;
using host::Log;
using host::StringOperation;

class LocalizationTest : public qvtest::WorldTest {
 protected:
  host::ResourceStore resources{QV_FIXTURES_DIR "/platform/content"};
  Localization localization{resources};
};

TEST_F(LocalizationTest, AvailableLocalesInHostOrderWithNames) {
  // Columns of the fixture tables: en, de, ja (General), fr (Hints), en, de (Pictures).
  std::vector<std::pair<std::string, std::string>> got;
  for (const host::Locale& l : localization.AvailableLocales()) got.emplace_back(l.code, l.name);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"ja", "日本語"}}));
  EXPECT_EQ(localization.SelectedLocale(), nullptr);
  // The malformed fixture table was reported with its name and line while discovering.
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Localization: malformed string table strings/Broken.csv line 2: "
                                              "a quoted field is not closed; nothing loaded from it"));
}

TEST_F(LocalizationTest, SynchronousLookupFallsBackToEnglish) {
  ASSERT_TRUE(localization.SelectLocale("de"));
  struct Case {
    const char* table;
    const char* entry;
    const char* expected;
  };
  const Case cases[] = {
      {"General", "GREETING", "Hallo"},
      {"General", "QUOTED", "Sag \"hi\", Freund"},
      {"General", "ONLY_EN", "Only English"},  // empty "de" cell
      {"Hints", "TITLE", "The Case"},          // the table has no "de" column
      {"General", "NO_SUCH_KEY", ""},
      {"general", "GREETING", "Hallo"},  // one table, whatever the letter case of its name
      {"GENERAL", "ONLY_EN", "Only English"},
      {"NoSuchTable", "GREETING", ""},
      {"Broken", "BROKEN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "/" + c.entry);
    EXPECT_EQ(localization.GetLocalizedString(c.table, c.entry), c.expected);
  }
  log.Clear();
  localization.GetLocalizedString("General", "NO_SUCH_KEY");  // warned once only
  localization.GetLocalizedString("NoSuchTable", "X");         // reported once only
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizationTest, AsyncLookupCompletesOnALaterFrameInTheLocaleOfTheRequest) {
  ASSERT_TRUE(localization.SelectLocale("ja"));
  StringOperation op = localization.GetLocalizedStringAsync("General", "GREETING");
  StringOperation missing = localization.GetLocalizedStringAsync("General", "NO_SUCH_KEY");
  int calls = 0;
  op.OnCompleted([&](const StringOperation& done) {
    ++calls;
    EXPECT_EQ(done.Result(), "こんにちは");
  });
  localization.SelectLocale("de");  // after the request: does not change its answer
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(op.status(), StringOperation::Status::None);
  Step();
  EXPECT_TRUE(op.IsDone());
  EXPECT_EQ(op.status(), StringOperation::Status::Succeeded);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(missing.status(), StringOperation::Status::Failed);
  EXPECT_EQ(missing.Result(), "");
  int late = 0;
  op.OnCompleted([&](const StringOperation&) { ++late; });  // already done: called at once
  EXPECT_EQ(late, 1);
  Step(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, SwitchingLocaleNotifiesEveryListenerOnce) {
  ASSERT_TRUE(localization.SelectLocale("en"));
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    void OnLocale(const host::Locale& l) { heard->push_back(name + ":" + l.code); }
  };
  Listener a{&heard, "a"}, b{&heard, "b"}, c{&heard, "c"};
  localization.selectedLocaleChanged.Add({&a, &Listener::OnLocale});
  localization.selectedLocaleChanged.Add({&b, &Listener::OnLocale});
  // A listener that subscribes another one while it is being called.
  localization.selectedLocaleChanged.Add([&](const host::Locale&) {
    heard.push_back("adder");
    localization.selectedLocaleChanged.Add({&c, &Listener::OnLocale});
  });

  ASSERT_TRUE(localization.SelectLocale("de"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:de", "b:de", "adder"}));
  heard.clear();
  EXPECT_TRUE(localization.SelectLocale("de"));  // no change, no notice
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(localization.SelectLocale("xx"));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(localization.SelectedLocale()->code, "de");
  localization.selectedLocaleChanged.Remove({&b, &Listener::OnLocale});
  ASSERT_TRUE(localization.SelectLocale("ja"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:ja", "adder", "c:ja"}));
}

TEST_F(LocalizationTest, PictureSetsPerLocaleWithFallbackAndCheckedPaths) {
  localization.SelectLocale("de");
  EXPECT_EQ(localization.GetLocalizedPictureSet("Pictures", "CARDS"), (std::vector<std::string>{"art/card_de.png"}));
  localization.SelectLocale("ja");  // no "ja" column: the English set
  EXPECT_EQ(localization.GetLocalizedPictureSet("Pictures", "CARDS"),
            (std::vector<std::string>{"art/card_en.png", "art/card_en2.png"}));
  log.Clear();
  EXPECT_TRUE(localization.GetLocalizedPictureSet("Pictures", "ESCAPE").empty());
  EXPECT_TRUE(log.Contains(Log::Level::Error, "ResourceStore: refused content path \"../outside.png\": \"..\" leaves the content folder"));
}

TEST(LocalizationCodes, SystemLocaleTexts) {
  struct Case {
    const char* system;
    const char* code;
  };
  const Case cases[] = {{"de_DE.UTF-8", "de"}, {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", ""}, {"zh_TW.UTF-8", "zh-TW"},
                        {"en_US@euro", "en"},  {"C", ""},              {"", ""},        {"xx_YY", ""}};
  for (const Case& c : cases) EXPECT_EQ(Localization::CodeFromSystemLocale(c.system), c.code) << c.system;
}

}  // namespace
