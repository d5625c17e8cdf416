/*
 * Compares the translations in the string tables with their English texts and reports missing
 * columns, missing texts, markup that differs and German texts that grow too long. The constructor
 * gathers the languages of all tables, and Run then goes table by table, key by key and locale by
 * locale, calling CheckParity for each text that exists. CheckParity works on facts supplied by
 * the callback facts_, not on the text itself. Run also fills incomplete_, which Complete reads,
 * so Complete means something only after Run.
 */
#include "tools/casecheck/TranslationLint.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "game/core/GameGlobals.h"
#include "host/platform/Localization.h"
#include "host/text/Utf8.h"

namespace tools {
namespace {

const std::string ENGLISH = host::Localization::FALLBACK_LOCALE;

// Counts one for each call of host::utf8::Next, which has to move i forward for the loop to end.
std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0, i = 0;
  while (i < text.size()) {
    host::utf8::Next(text, i);
    ++n;
  }
  return n;
}

}  // namespace

int TranslationLint::CellLine(const host::StringTable& table, const std::string& key, int line,
                              const std::string& locale) {
  int at = line + static_cast<int>(std::count(key.begin(), key.end(), '\n'));
  for (const std::string& l : table.locales()) {
    if (l == locale) return at;
    const std::string text = table.Get(key, l).value_or("");
    at += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  return at;
}

namespace {

// What differs between two lists, as "x, y" of the items of `a` that `b` lacks (by count).
std::vector<std::string> Lacking(std::vector<std::string> a, std::vector<std::string> b) {
  // set_difference needs both lists sorted; they are copies, so the caller's order is kept.
  // Repeats count: {x, x} against {x} leaves one x.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

TranslationLint::TranslationLint(std::vector<LintTable> tables, FactsOf facts)
    : tables_(std::move(tables)), facts_(std::move(facts)) {
  // English comes first, the others in the order they are first met. A language found in one table
  // is thereby expected of every table.
  std::set<std::string> seen;
  languages_.push_back(ENGLISH);
  seen.insert(ENGLISH);
  for (const LintTable& t : tables_) {
    for (const std::string& l : t.table->locales()) {
      if (seen.insert(l).second) languages_.push_back(l);
    }
  }
}

// A table without an entry counts as complete, which includes a name that Run never met.
bool TranslationLint::Complete(const std::string& tableName, const std::string& locale) const {
  auto it = incomplete_.find(tableName);
  return it == incomplete_.end() ||
         std::find(it->second.begin(), it->second.end(), locale) == it->second.end();
}

void TranslationLint::Run(CaseCheckReport& report) {
  for (const LintTable& t : tables_) {
    for (const std::string& locale : languages_) {
      // A table without keys has nothing to translate, so a missing column is no fault there.
      if (locale == ENGLISH || t.table->HasLocale(locale) || t.table->keysInOrder().empty())
        continue;
      incomplete_[t.name].push_back(locale);
      report.Error(fmt::format("{0} line 1: no {1} column, so none of its {2} texts is translated",
                               t.file, locale, t.table->keysInOrder().size()));
    }
    for (const auto& [key, line] : t.table->keysInOrder()) {
      const std::string english = t.table->Get(key, ENGLISH).value_or("");
      if (english.empty())
        continue;  // the reference checks report an English text the content names
      for (const std::string& locale : t.table->locales()) {
        if (locale == ENGLISH) continue;
        const std::string text = t.table->Get(key, locale).value_or("");
        const std::string at = fmt::format("{0} line {1}: {2} ({3})", t.file,
                                           CellLine(*t.table, key, line, locale), key, locale);
        if (text.empty()) {
          // The same locale may be entered once per missing text; Complete only asks whether it is
          // there.
          incomplete_[t.name].push_back(locale);
          report.Error(fmt::format("{0}: no text in this language (English is shown)", at));
          // Comparing an empty text would report all the English markup as dropped on top of this
          // error.
          continue;
        }
        CheckParity(t, key, line, locale, report);
        if (locale == "de") {
          const std::size_t en = ShownLength(english, ENGLISH), de = ShownLength(text, locale);
          // The growth is measured against English: 60 characters against 40 are 60 / 40 - 1 = 50
          // % longer. English texts below SHORTEST_COMPARED are left out, as a few letters there
          // already make a large percentage.
          if (en >= SHORTEST_COMPARED &&
              static_cast<double>(de) > static_cast<double>(en) * (1 + LONGER_BY)) {
            report.Warning(fmt::format(
                "{0}: {1} characters against {2} in English, {3:.0f} % longer (more than "
                "{4:.0f} %): it may not fit where the English does",
                at, de, en, (static_cast<double>(de) / static_cast<double>(en) - 1) * 100,
                LONGER_BY * 100));
          }
        }
      }
    }
  }
}

void TranslationLint::CheckParity(const LintTable& t, const std::string& key, int line,
                                  const std::string& locale, CaseCheckReport& report) const {
  const MarkupFacts* en = facts_(t.name, key, ENGLISH);
  const MarkupFacts* other = facts_(t.name, key, locale);
  // Without facts for both sides there is nothing to compare, and no error is reported.
  if (en == nullptr || other == nullptr) return;
  const std::string at = fmt::format("{0} line {1}: {2} ({3})", t.file,
                                     CellLine(*t.table, key, line, locale), key, locale);
  // The numbers 0, 1 and 2 pick the list and also index NOUNS, so the two must keep the same
  // order.
  auto lists = [](const MarkupFacts& f, int what) {
    std::vector<std::string> out;
    if (what == 0) {
      for (const MarkupHint& h : f.hints) out.push_back(h.key);
    } else if (what == 1) {
      // The placed word is part of the item: if blank p1 holds a in English and b in the
      // translation, it shows up as both dropped and added.
      for (const MarkupBlank& b : f.blanks)
        out.push_back(b.textKey.empty() ? b.pid : b.pid + " holding " + b.textKey);
    } else {
      out = f.images;
    }
    return out;
  };
  static const char* const NOUNS[] = {"hint word", "blank", "picture"};
  for (int what = 0; what < 3; ++what) {
    const std::vector<std::string> a = lists(*en, what), b = lists(*other, what);
    // Compared in both directions and without regard to order, since a translation may move its
    // words around.
    const std::vector<std::string> dropped = Lacking(a, b), added = Lacking(b, a);
    if (!dropped.empty()) {
      report.Error(
          fmt::format("{0}: the English text has the {1}{2} {3}, this translation does not", at,
                      NOUNS[what], dropped.size() == 1 ? "" : "s", Join(dropped)));
    }
    if (!added.empty()) {
      report.Error(fmt::format(
          "{0}: the {1}{2} {3} of this translation {4} not in the English text", at, NOUNS[what],
          added.size() == 1 ? "" : "s", Join(added), added.size() == 1 ? "is" : "are"));
    }
  }
}

// The characters a player reads: the text without its tags, a tag counting as what it shows
// where the text says so (a dttext, a hint with its own text=).
std::size_t TranslationLint::ShownLength(const std::string& text, const std::string& locale) const {
  (void)locale;
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      const std::size_t end = text.find(']', i);
      // An unclosed tag ends the count; only what stood before it is included.
      if (end == std::string::npos) break;
      const std::string_view tag(text.data() + i + 1, end - i - 1);
      // The comma in ",text=" keeps it from matching inside "dttext=", which counts only at the
      // start of the tag. "See [hint=a,text=the key] now" comes to 4 + 7 + 4 = 15.
      for (const char* shown : {"dttext=", ",text="}) {
        const std::size_t at = tag.find(shown);
        if (at == std::string_view::npos || (shown[0] == 'd' && at != 0)) continue;
        std::string_view value = tag.substr(at + std::char_traits<char>::length(shown));
        // The value ends at the next comma, where another attribute begins, or at the end of the
        // tag.
        value = value.substr(0, value.find(','));
        n += CodePoints(value);
      }
      i = end + 1;
      continue;
    }
    host::utf8::Next(text, i);
    ++n;
  }
  return n;
}

}  // namespace tools
