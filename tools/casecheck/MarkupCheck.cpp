/*
 * Reads marked-up text with the game's own tokenizer and gathers its problems, hints, blanks and
 * images. Read splits the text into paragraphs and tokens and hands each tag to ReadTag, which
 * tests the brackets, then the name, then the parameters, and finally records what the tag
 * provides. Paragraphs and tokens are counted from 0, and the token count runs on across
 * paragraphs, so a finding can be placed by the two numbers.
 */
#include "tools/casecheck/MarkupCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "game/dynamictext/DTComponent.h"
#include "game/dynamictext/DTLineTokenizer.h"
#include "game/dynamictext/DTShared.h"

namespace tools {
namespace {

using game::DTComponent;
using game::DTShared;
using Types = DTComponent::DTComponentTypes;

// The attributes each tag takes after its value, and which of them may repeat.
struct Attributes {
  std::vector<std::string_view> names;
  // Has an effect only for names that are also in `names`, since that list is tested first; the
  // same holds for yesNo.
  std::vector<std::string_view> repeatable;
  std::vector<std::string_view> yesNo;
};

Attributes AttributesOf(Types type) {
  switch (type) {
    case Types::DropInLabel:
      return {{DTShared::paramTextkey, DTShared::paramSelected, DTShared::paramShowSolution},
              {},
              {DTShared::paramSelected, DTShared::paramShowSolution}};
    case Types::Hint:
      return {{DTComponent::dtRawTextHintTag, DTComponent::dtHintTag, DTComponent::dtExtraHintTag},
              {DTComponent::dtHintTag, DTComponent::dtExtraHintTag},
              {}};
    // Empty lists, so each attribute on such a tag is reported.
    default:
      return {};
  }
}

bool Contains(const std::vector<std::string_view>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string List(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

}  // namespace

MarkupFacts MarkupCheck::Read(std::string_view text) {
  MarkupFacts facts;
  int paragraph = 0;
  int token = 0;
  std::size_t at = 0;
  // The equal sign matters: an empty text is still read as one empty paragraph, and a text that
  // ends in a line break has an empty last one.
  while (at <= text.size()) {
    const std::size_t lf = text.find('\n', at);
    std::string line(text.substr(at, lf == std::string_view::npos ? std::string_view::npos : lf - at));
    // Drops the carriage returns, so both kinds of line ending read the same.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());

    std::string error;
    // A line that fails here is reported once and none of its tokens are read, so it adds no hints
    // or blanks and does not raise the token count.
    if (!DTShared::ValidateFormat(line, error)) {
      facts.problems.push_back({paragraph, token, error});
    } else {
      // The panel marks spaces before a line is read; the tokenizer works on the marked text.
      const std::string marked = DTShared::ReplaceSpaces(line);
      // A view into `marked`, which therefore has to live until the whole line is read.
      std::string_view rest = marked;
      while (!rest.empty()) {
        game::DTLineTokenizer tokens(rest);
        std::string_view after;  // what follows the last token read
        while (auto next = tokens.Next()) {
          const std::string_view from = next->restBefore;
          if (next->kind == game::DTToken::Kind::Word) {
            if (next->content.find(DTShared::endTagChar) != std::string::npos) {
              facts.problems.push_back(
                  {paragraph, token,
                   fmt::format("']' without its '[' in \"{0}\"", DTShared::RemoveMarkers(next->content))});
            }
            // Relies on restBefore starting with the word itself: from "one[x=1]" the word "one"
            // leaves "[x=1]".
            after = from.substr(next->content.size());
          } else {
            // The first closing bracket ends the tag, so "[x=1]cd" leaves "cd". Without one the
            // tag takes up the rest of the line and nothing is left to read.
            const std::size_t close = from.find(DTShared::endTagChar);
            ReadTag(next->content, close != std::string_view::npos, paragraph, token, facts);
            after = close == std::string_view::npos ? std::string_view() : from.substr(close + 1);
          }
          // Counts words and tags alike, faulty ones included, so later positions do not shift
          // because of a fault.
          ++token;
        }
        // A line reads at most MAX_TOKENS tokens at once; the game lays the rest out on the
        // next visual line, so the check reads on.
        if (tokens.tokensRead() < game::DTLineTokenizer::MAX_TOKENS) break;
        // The next tokenizer starts right behind the last token, so no token is read or counted
        // twice.
        rest = after;
      }
    }
    if (lf == std::string_view::npos) break;
    at = lf + 1;
    ++paragraph;
  }
  return facts;
}

void MarkupCheck::ReadTag(std::string_view inside, bool closed, int paragraph, int token, MarkupFacts& facts) {
  // Gives each problem of this tag the same paragraph and token.
  auto problem = [&](std::string what) { facts.problems.push_back({paragraph, token, std::move(what)}); };
  const std::string shown = fmt::format("[{0}{1}", inside, closed ? "]" : "");
  if (!closed) {
    problem(fmt::format("tag {0} is not closed with ']'", shown));
    return;
  }
  if (inside.find(DTShared::startTagChar) != std::string_view::npos) {
    problem(fmt::format("'[' inside the tag {0}", shown));
    return;
  }
  const std::vector<std::string> params = game::DTLineTokenizer::SplitParameters(inside);
  // front() relies on SplitParameters returning at least one entry.
  const std::string& first = params.front();
  const std::size_t eq = first.find(DTShared::valueTagChar);
  if (eq == std::string::npos) {
    problem(fmt::format("tag {0} has no value", shown));
    return;
  }
  // For "x=1,y=2" the first parameter is "x=1", so the name is "x" and "y" is an attribute.
  const std::string name = first.substr(0, eq);
  const Types type = DTComponent::getTypeByTag(name);
  // Ends here because the attributes can only be judged once the type is known.
  if (type == Types::None) {
    problem(fmt::format("dt tag {0} is not supported", name));
    return;
  }
  const std::string value = game::DTLineTokenizer::GetPropertyFromValues(name, {first});

  // A fault in the tag's value leaves the game without the component; one in an attribute
  // still gives it (without that attribute), so its words and blank still count.
  const bool readable = !value.empty() && first.find(DTShared::valueTagChar, eq + 1) == std::string::npos;
  const Attributes allowed = AttributesOf(type);
  std::set<std::string> given;
  // Starts at 0, so the tag's own value goes through the same tests of form as the attributes.
  // Each fault moves on to the next parameter, so one tag can give several problems.
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& p = params[i];
    const std::size_t pEq = p.find(DTShared::valueTagChar);
    if (p.empty()) {
      problem(fmt::format("empty parameter in the tag {0} (a ',' too many)", shown));
      continue;
    }
    if (pEq == std::string::npos) {
      problem(fmt::format("parameter '{0}' of the tag {1} has no '='", p, shown));
      continue;
    }
    if (p.find(DTShared::valueTagChar, pEq + 1) != std::string::npos) {
      problem(fmt::format("parameter '{0}' of the tag {1} has a second '=' (the value ends there)", p, shown));
      continue;
    }
    const std::string attribute = p.substr(0, pEq);
    const std::string attributeValue = p.substr(pEq + 1);
    if (attributeValue.empty()) {
      problem(i == 0 ? fmt::format("tag {0} has an empty value", shown)
                     : fmt::format("attribute {0} of the tag {1} is empty", attribute, shown));
      continue;
    }
    // The tag's own name is not an attribute, so the tests below leave it out.
    if (i == 0) continue;
    if (!Contains(allowed.names, attribute)) {
      problem(allowed.names.empty()
                  ? fmt::format("the tag {0} takes no attributes, but has {1}", shown, attribute)
                  : fmt::format("the tag {0} has the attribute {1}, which {2} does not take (it takes {3})", shown,
                                attribute, name, List(allowed.names)));
      continue;
    }
    // insert fails for a name already given. The loop goes on after the report, so the value of a
    // repeated attribute is still tested.
    if (!given.insert(attribute).second && !Contains(allowed.repeatable, attribute)) {
      problem(fmt::format("the tag {0} gives {1} twice (only the first counts)", shown, attribute));
    }
    // The case counts: "True" is reported as well.
    if (Contains(allowed.yesNo, attribute) && attributeValue != "true" && attributeValue != "false") {
      problem(fmt::format("{0}={1} in the tag {2} is neither true nor false (only the exact text true counts)",
                          attribute, attributeValue, shown));
    }
  }
  // Placed after the loop, so a tag with an unreadable value still has all its problems reported
  // but adds no facts.
  if (!readable) return;

  if (type == Types::Hint) {
    // The whole parameter list goes in, the tag's own value included, so one tag can add several
    // hints that share a token number.
    for (std::string& key : game::DTLineTokenizer::GetValuesFromkeys(
             {std::string(DTComponent::dtHintTag), std::string(DTComponent::dtExtraHintTag)}, params)) {
      facts.hints.push_back({std::move(key), paragraph, token});
    }
  } else if (type == Types::DropInLabel) {
    // Attribute problems reported above do not keep the blank from being recorded.
    facts.blanks.push_back(
        {value, game::DTLineTokenizer::GetPropertyFromValues(DTShared::paramTextkey, params), paragraph, token});
  } else if (type == Types::Image) {
    facts.images.push_back(value);
  }
}

}  // namespace tools
