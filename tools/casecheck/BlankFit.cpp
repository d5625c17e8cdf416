/*
 * Measures the words a blank may have to hold and reports those wider than the room they get.
 * Check goes through text scales, thinking elements and languages; at each it takes the widest
 * answer of a blank and compares it either with the text panel's width or with a row of
 * underscores. The sizes come from the current theme, which is shared state: it is replaced for
 * each scale and put back at the end. Findings go to the caller's report.
 */
#include "tools/casecheck/BlankFit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/solution/PostcardType.h"
#include "game/solution/SolutionController.h"
#include "game/thinking/ThinkingPrefabs.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/text/TextLayout.h"

namespace tools {
namespace {

using Kind = game::ThinkingElementSetupData::Kind;

// The width of one line of `text` at `size` in the theme's text font, as a label lays it out.
float Width(host::TextMeasurer& measurer, const std::string& text, int size) {
  host::TextStyle style;
  style.size = size;
  host::TextLayoutSettings settings;
  // The font is taken from the current theme, so a call measures with whichever theme was last put
  // in use.
  settings.fontPath = host::Font::PathOf(game::Theme::Current().textFont);
  settings.emitRuns = false;
  return host::LayoutText(measurer, host::ParseRichText(text, style, false), settings).width;
}

// The theme with every font size multiplied by `scale`.
game::Theme Scaled(const game::Theme& base, int scale) {
  // Works on a copy, so the base keeps its sizes and a later scale is again a multiple of the
  // normal ones.
  game::Theme t = base;
  t.textSize *= scale;
  t.smallTextSize *= scale;
  t.wordSize *= scale;
  t.titleSize *= scale;
  return t;
}

}  // namespace

void BlankFit::Check(const BlankFitInputs& in, CaseCheckReport& report) {
  // The scenario pointer must be set; it is used without a test for null.
  const game::ScenarioSetupData& s = *in.scenario;
  const std::string hints(game::GameGlobals::stringTableHints);
  host::TtfTextMeasurer measurer;
  // Kept as a copy because Theme::Use replaces the current theme below, and this one is needed for
  // scaling and for putting it back.
  const game::Theme base = game::Theme::Current();
  auto answerOf = [&](const std::string& pid) -> const game::PuzzleData* {
    for (const auto& p : s.solutions.puzzles) {
      if (p.pid == pid) return &p;
    }
    return nullptr;
  };
  // The longest answer of a blank in a language: its key, its text and the text's width.
  struct Longest {
    std::string key, text;
    // Stays at -1 when no answer has a text. That is never wider than the room, so such a blank
    // brings no finding.
    float width = -1;
  };
  auto longest = [&](const game::PuzzleData& p, const std::string& locale, int size) {
    Longest best;
    const bool unique = p.groupid == "unique";
    // For a "unique" blank just the first answer counts; in a group any of the answers may land in
    // the blank, so all are measured.
    for (std::size_t i = 0; i < p.possibleAnswers.size() && (!unique || i == 0); ++i) {
      const std::string text = in.text(hints, p.possibleAnswers[i], locale);
      if (text.empty()) continue;
      const float w = Width(measurer, text, size);
      if (w > best.width) best = {p.possibleAnswers[i], text, w};
    }
    return best;
  };
  for (const int scale : SCALES) {
    // Has to come before the sizes are read, so that they belong to this scale.
    game::Theme::Use(Scaled(base, scale));
    const int wordSize = game::ThinkingPrefabs::WordTextSize();
    const int sizingSize = game::ThinkingPrefabs::BlankSizingTextSize();
    for (std::size_t i = 0; i < s.thinkingElements.size(); ++i) {
      const game::ThinkingElementSetupData& e = s.thinkingElements[i];
      const auto kind = static_cast<game::PostcardType>(e.thinkingElementType);
      const float panel = game::ThinkingPrefabs::TextPanelWidth(kind);
      const game::StoryPostCardLabels* labels = s.FindStoryPostCardLabels(e.thinkingElementName);
      for (const std::string& locale : in.locales) {
        // An element with a text panel and a label entry is judged by the blanks inside its text;
        // the others by their loose blanks further down.
        if (panel > 0 && labels != nullptr) {
          const std::string text =
              in.text(labels->LocalizationTableName, labels->LocalizationTextKey, locale);
          for (const std::string& pid : game::SolutionController::ExtractLabelIds(text)) {
            const game::PuzzleData* p = answerOf(pid);
            if (p == nullptr) continue;
            const Longest word = longest(*p, locale, sizingSize);
            // An exact fit passes. In the message the word's width is rounded up, so 120.2 against
            // 120 reads 121 and 120 and not twice the same number.
            if (word.width <= panel) continue;
            report.Error(fmt::format(
                "{0}: the blank {1} is too narrow for its answer {2} (\"{3}\") at {4} % text size: "
                "the word is {5:.0f} wide, wider than the text ({6:.0f})",
                in.place(labels->LocalizationTableName, labels->LocalizationTextKey, locale), pid,
                word.key, word.text, scale * 100, std::ceil(word.width), panel));
          }
          continue;
        }
        // The room is measured as a run of underscores in the sizing size, while the answers are
        // measured in the size words are shown in.
        const float room = Width(
            measurer,
            std::string(static_cast<std::size_t>(game::ThinkingPrefabs::LooseBlankCharacters(kind)),
                        '_'),
            sizingSize);
        for (std::size_t j = 0; j < e.dropInLabels.size(); ++j) {
          const game::PuzzleData* p = answerOf(e.dropInLabels[j].pid);
          if (p == nullptr) continue;
          const Longest word = longest(*p, locale, wordSize);
          if (word.width <= room) continue;
          report.Error(fmt::format(
              "{0}: /thinkingElements/{1}/dropInLabels/{2}: the blank {3} is too narrow for its "
              "answer {4} (\"{5}\") in {6} at {7} % text size: the word is {8:.0f} wide, the blank "
              "{9:.0f}",
              in.file, i, j, p->pid, word.key, word.text, locale, scale * 100,
              std::ceil(word.width), room));
        }
      }
    }
  }
  // The theme is shared, so whatever runs after the check must find it as it was.
  game::Theme::Use(base);
}

}  // namespace tools
