/*
 * Reads chapters.json and the scenario files it lists into setup data, checking them strictly on
 * the way. LoadChapters walks the list and calls LoadScenario for each identifier; that parses the
 * file and hands the document to ReadScenario, which fans out to the smaller Read functions. These
 * take a JSON value plus its pointer, the path used in messages, and throw ContentError at the
 * first problem. The load methods catch it and pass a line to Report, which logs it and keeps it
 * in errors_, so a bad scenario file costs only that scenario.
 */
#include "game/content/ScenarioContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "game/content/CSVReader.h"
#include "game/core/GameGlobals.h"
#include "host/core/Log.h"
#include "host/core/StrictJson.h"

namespace game {

namespace {

using nlohmann::json;

// The scenario files' wording is the strict reader's own.
constexpr host::StrictJson READER;
using ContentError = host::StrictJsonError;
using Obj = host::StrictJson::Object;

std::string AsString(const json& j, const std::string& pointer) { return READER.String(j, pointer); }
int AsInt(const json& j, const std::string& pointer) { return READER.Int(j, pointer); }

// Never returns, so callers can use the value right after their type check without an else branch:
// ReadVector2Int, for one, goes on to measure and index the array.
[[noreturn]] void WrongType(const json& j, const std::string& pointer, const char* expected) {
  READER.WrongType(j, pointer, expected);
}

// A two-digit style number text: decimal digits only.
std::string AsNumberText(const json& j, const std::string& pointer) {
  std::string text = AsString(j, pointer);
  // The empty test is needed because all_of is true for an empty range. Signs, spaces and points
  // are refused too: "07" passes, "-1" and "1.5" fail.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    READER.Fail(pointer, fmt::format("'{}' is not a number written with decimal digits", text));
  }
  // The text is returned as written, leading zeros included; callers parse it themselves where
  // they need the number.
  return text;
}

// `names` pairs each accepted spelling with its value. Callers that write the list inline must
// name E, as in AsEnum<A>, because the compiler cannot deduce it from nested braces; ReadHintType
// passes a typed list and need not.
template <class E>
E AsEnum(const json& j, const std::string& pointer, std::initializer_list<std::pair<const char*, E>> names) {
  return READER.Enum(j, pointer, names);
}

// One JSON object being read: unknown fields are refused up front, then fields are handed out.
Obj ReadObject(const json& j, std::string pointer, std::initializer_list<std::string_view> fields) {
  // A field that a caller reads must also stand in its `fields` list; otherwise a file that uses
  // it is refused before any reading starts.
  return READER.ReadObject(j, std::move(pointer), fields);
}

// Both parts are required once the object is there, so an optional text is left out as a whole and
// never half filled. Whether the table holds the key is not looked up here.
LocalizedString ReadLocalized(const json& j, const std::string& pointer) {
  const Obj o = ReadObject(j, pointer, {"table", "key"});
  return {o.RequiredString("table"), o.RequiredString("key")};
}

Vector2Int ReadVector2Int(const json& j, const std::string& pointer) {
  if (!j.is_array()) WrongType(j, pointer, "an array of two integers");
  // The exact size is settled before j[0] and j[1] are touched; a missing or extra number is an
  // error, not padded or cut. A wrong second number is then reported at the pointer ending in
  // "/1".
  if (j.size() != 2) READER.Fail(pointer, fmt::format("expected two integers [x, y], found {}", j.size()));
  return {AsInt(j[0], pointer + "/0"), AsInt(j[1], pointer + "/1")};
}

host::Color ReadColor(const json& j, const std::string& pointer) {
  if (!j.is_array()) WrongType(j, pointer, "an array of four numbers");
  // Alpha has no default: an [r, g, b] array of three fails here.
  if (j.size() != 4) READER.Fail(pointer, fmt::format("expected four numbers [r, g, b, a], found {}", j.size()));
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string p = pointer + "/" + std::to_string(i);
    if (!j[i].is_number()) WrongType(j[i], p, "a number");
    const double v = j[i].get<double>();
    // Both ends are allowed, so 0 and 1 pass and a channel written as 255 fails. The test runs on
    // the double, before narrowing to float, so the message shows the value as it was read.
    if (v < 0.0 || v > 1.0) READER.Fail(p, fmt::format("{} is outside 0 to 1", v));
    c[i] = static_cast<float>(v);
  }
  return {c[0], c[1], c[2], c[3]};
}

HintTypeDef::HintTypes ReadHintType(const json& j, const std::string& pointer) {
  using H = HintTypeDef::HintTypes;
  // Static, so the list and the array behind it are built once and outlive the call.
  // HintTypeDef.cpp has its own table of these names for the CSV rows; a new kind needs an entry
  // in both places.
  static const std::initializer_list<std::pair<const char*, H>> names = {
      {"None", H::None},
      {"Name", H::Name},
      {"Verb", H::Verb},
      {"Noun", H::Noun},
      {"Special", H::Special},
      {"Number", H::Number},
      {"Sign", H::Sign},
      {"Name_Noun", H::Name_Noun},
      {"Noun_Verb", H::Noun_Verb},
      {"Name_Special", H::Name_Special},
      {"ChapterName", H::ChapterName},
      {"ChapterVerb", H::ChapterVerb},
      {"ChapterNoun", H::ChapterNoun},
      {"ChapterSpecial", H::ChapterSpecial},
      {"ChapterNumber", H::ChapterNumber},
      {"ChapterSign", H::ChapterSign},
  };
  if (j.is_array()) {
    // The kinds in an array are joined bit by bit: ["Name", "Noun"] gives 1 | 4 = 5, the same as
    // "Name_Noun", while ["Verb", "Sign"] gives 34, which has no name of its own. Repeats change
    // nothing and an empty array gives None.
    H all = H::None;
    for (std::size_t i = 0; i < j.size(); ++i) all = all | AsEnum(j[i], pointer + "/" + std::to_string(i), names);
    return all;
  }
  // Checked before AsEnum so that the message names both accepted shapes, the single name and the
  // array.
  if (!j.is_string()) WrongType(j, pointer, "a kind name or an array of kind names");
  return AsEnum(j, pointer, names);
}

ActionData ReadAction(const json& j, const std::string& pointer) {
  using A = ActionData::ActionType;
  const Obj o = ReadObject(j, pointer, {"actionType", "actionValue"});
  ActionData action;
  action.actionType = AsEnum<A>(o.Require("actionType"), o.At("actionType"),
                             {{"Navigation", A::Navigation},
                              {"Context", A::Context},
                              {"OpenDialog", A::OpenDialog},
                              {"AddHint", A::AddHint},
                              {"DiscoverItem", A::DiscoverItem},
                              {"Navigation_Up", A::Navigation_Up},
                              {"Navigation_Down", A::Navigation_Down},
                              {"Navigation_Left", A::Navigation_Left},
                              {"Navigation_Right", A::Navigation_Right},
                              {"Navigation_Time", A::Navigation_Time},
                              {"PlayAnimation", A::PlayAnimation},
                              {"PlayMusic", A::PlayMusic},
                              {"CardCollection", A::CardCollection}});
  // Required for each action type. The text is stored as it is; nothing here checks it against
  // actionType.
  action.actionValue = o.RequiredString("actionValue");
  return action;
}

HotspotSetupData ReadHotspot(const json& j, const std::string& pointer) {
  const Obj o = ReadObject(j, pointer,
        {"hotspotId", "developerComment", "hotspotPosition", "hotspotSize", "asset", "mouseOverIcon", "hotspotActions"});
  HotspotSetupData h;
  h.hotspotId = o.RequiredString("hotspotId");
  h.developerComment = o.String("developerComment");
  // Optional fields are assigned only when Find returns a value, so an absent one keeps the
  // default that HotspotSetupData gives it. The same pattern is used in the other Read functions.
  if (const json* v = o.Find("hotspotPosition")) h.hotspotPosition = ReadVector2Int(*v, o.At("hotspotPosition"));
  if (const json* v = o.Find("hotspotSize")) h.hotspotSize = ReadVector2Int(*v, o.At("hotspotSize"));
  if (const json* v = o.Find("asset")) {
    const Obj a = ReadObject(*v, o.At("asset"), {"image", "imageSize", "interestPosition"});
    h.asset.image = a.String("image");
    if (const json* s = a.Find("imageSize")) h.asset.imageSize = ReadVector2Int(*s, a.At("imageSize"));
    if (const json* s = a.Find("interestPosition")) {
      h.asset.interestPosition = ReadVector2Int(*s, a.At("interestPosition"));
    }
  }
  if (const json* v = o.Find("mouseOverIcon")) {
    h.mouseOverIcon = AsEnum<MouseOverIcon>(*v, o.At("mouseOverIcon"),
                             {{"None", MouseOverIcon::None},
                              {"Hand", MouseOverIcon::Hand},
                              {"MagnifyingGlass", MouseOverIcon::MagnifyingGlass},
                              {"Gear", MouseOverIcon::Gear}});
  }
  // The reader calls back with an element and that element's own pointer, so an error deep inside
  // an action still names its full path. push_back keeps the order of the file.
  o.Array("hotspotActions", [&](const json& e, const std::string& p) { h.hotspotActions.push_back(ReadAction(e, p)); });
  return h;
}

ExplorationElementSetupData ReadElement(const json& j, const std::string& pointer) {
  const Obj o = ReadObject(j, pointer,
        {"id", "type", "music", "backgroundColor", "audio", "textKeys", "backgroundParameters", "hotspots"});
  ExplorationElementSetupData e;
  // Uniqueness of the id is checked by ReadScenario, since a single element cannot see its
  // siblings.
  e.id = o.RequiredString("id");
  e.type = AsEnum<ExplorationElementType>(o.Require("type"), o.At("type"),
                  {{"None", ExplorationElementType::None},
                   {"Dialog", ExplorationElementType::Dialog},
                   {"Background", ExplorationElementType::Background}});
  e.music = o.String("music");
  if (const json* v = o.Find("backgroundColor")) e.backgroundColor = ReadColor(*v, o.At("backgroundColor"));
  if (const json* v = o.Find("audio")) {
    const Obj a = ReadObject(*v, o.At("audio"), {"music", "ambience"});
    e.audio.music = a.Strings("music");
    e.audio.ambience = a.Strings("ambience");
  }
  o.Array("textKeys", [&](const json& x, const std::string& p) { e.textKeys.push_back(ReadLocalized(x, p)); });
  // Read whatever the element's type is: the type does not decide which of the optional fields may
  // appear.
  if (const json* v = o.Find("backgroundParameters")) {
    const Obj b = ReadObject(*v, o.At("backgroundParameters"), {"backgroundAsset", "operationSize", "backgroundOffset"});
    e.backgroundParameters.backgroundAsset = b.String("backgroundAsset");
    if (const json* s = b.Find("operationSize")) {
      e.backgroundParameters.operationSize = ReadVector2Int(*s, b.At("operationSize"));
    }
    if (const json* s = b.Find("backgroundOffset")) {
      e.backgroundParameters.backgroundOffset = ReadVector2Int(*s, b.At("backgroundOffset"));
    }
  }
  o.Array("hotspots", [&](const json& x, const std::string& p) { e.hotspots.push_back(ReadHotspot(x, p)); });
  return e;
}

// Takes the enclosing object instead of a value, because an absent field is a valid answer here
// (no movie) and differs from one that is present but lacks its required "movie" name.
std::optional<MovieSequence> ReadMovie(const Obj& o, const char* field) {
  const json* v = o.Find(field);
  if (v == nullptr) return std::nullopt;
  const Obj m = ReadObject(*v, o.At(field), {"movie"});
  return MovieSequence{m.RequiredString("movie")};
}

void ReadSolutions(const json& j, const std::string& pointer, Solutions& out) {
  const Obj o = ReadObject(j, pointer, {"name", "puzzles"});
  out.name = o.String("name");
  o.Array("puzzles", [&](const json& x, const std::string& p) {
    const Obj q = ReadObject(x, p, {"pid", "groupid", "hintType", "possibleAnswers"});
    PuzzleData puzzle;
    puzzle.pid = q.RequiredString("pid");
    puzzle.groupid = q.RequiredString("groupid");
    puzzle.hintType = ReadHintType(q.Require("hintType"), q.At("hintType"));
    // The result is not used: the call is there to fail on a missing answer list before Strings
    // reads it.
    q.Require("possibleAnswers");
    puzzle.possibleAnswers = q.Strings("possibleAnswers");
    out.puzzles.push_back(std::move(puzzle));
  });
}

void ReadTips(const json& j, const std::string& pointer, TipsData& out) {
  const Obj o = ReadObject(j, pointer, {"tipsGroupName", "scenarioNumber", "chapterNumber", "tips"});
  out.tipsGroupName = o.String("tipsGroupName");
  // The current value serves as the default. ReadScenario fills in its own numbers before calling,
  // so in chapter 2, scenario 7, a tips block without numbers keeps 2 and 7.
  out.scenarioNumber = o.Int("scenarioNumber", out.scenarioNumber);
  out.chapterNumber = o.Int("chapterNumber", out.chapterNumber);
  o.Array("tips", [&](const json& x, const std::string& p) {
    const Obj t = ReadObject(x, p, {"tipId", "tipTitleTextKey", "tipMainTextKey"});
    out.tips.push_back({t.RequiredString("tipId"), t.RequiredString("tipTitleTextKey"), t.RequiredString("tipMainTextKey")});
  });
}

SolutionPermutationsData ReadPermutations(const json& j, const std::string& pointer) {
  const Obj o = ReadObject(j, pointer, {"dictionaries"});
  SolutionPermutationsData data;
  o.Array("dictionaries", [&](const json& x, const std::string& p) {
    const Obj d = ReadObject(x, p, {"pairs"});
    DictionaryData dict;
    d.Array("pairs", [&](const json& y, const std::string& q) {
      const Obj pair = ReadObject(y, q, {"Key", "Value"});
      // Pairs are appended in file order and not looked up by Key, so a repeated Key stays as a
      // second pair.
      dict.pairs.push_back({pair.RequiredString("Key"), pair.RequiredString("Value")});
    });
    data.dictionaries.push_back(std::move(dict));
  });
  return data;
}

// A card game's cards: every picture list has one picture per card word.
CardGameSetupData ReadCardGame(const json& j, const std::string& pointer) {
  using T = CardGameSetupData::Type;
  const Obj o = ReadObject(j, pointer, {"cardGameType", "cardTextKeys", "cardPictures", "localizedCardPictures",
                                        "emptyCardPicture"});
  CardGameSetupData g;
  if (const json* v = o.Find("cardGameType")) {
    g.cardGameType = AsEnum<T>(*v, o.At("cardGameType"), {{"Placement", T::Placement}, {"Sort", T::Sort}});
  }
  o.Array("cardTextKeys", [&](const json& x, const std::string& p) {
    std::string key = AsString(x, p);
    if (key.empty()) READER.Fail(p, "a card word needs its hint text key (a non-empty string)");
    // A linear search over the vector itself finds repeats without a second container. The words
    // keep their order, which matters because pictures are matched to them by count and position.
    if (std::find(g.cardTextKeys.begin(), g.cardTextKeys.end(), key) != g.cardTextKeys.end()) {
      READER.Fail(p, fmt::format("card word '{}' is listed twice", key));
    }
    g.cardTextKeys.push_back(std::move(key));
  });
  // Covers an absent list as well as an empty one. It also guarantees that a picture list passing
  // the count check below has at least one picture.
  if (g.cardTextKeys.empty()) READER.Fail(o.At("cardTextKeys"), "a card game needs at least one card word");
  // Shared by the default and the per-language lists. It compares against g.cardTextKeys, so the
  // words must be read first, and `into` must start empty since its final size is what counts: 4
  // pictures for 5 words fail.
  auto pictures = [&](const json& list, const std::string& p, std::vector<std::string>& into) {
    if (!list.is_array()) READER.Fail(p, "expected an array of pictures");
    for (std::size_t i = 0; i < list.size(); ++i) into.push_back(AsString(list[i], fmt::format("{}/{}", p, i)));
    if (into.size() != g.cardTextKeys.size()) {
      READER.Fail(p, fmt::format("{} pictures for {} card words: give one picture per card word", into.size(),
                                 g.cardTextKeys.size()));
    }
  };
  if (const json* v = o.Find("cardPictures")) pictures(*v, o.At("cardPictures"), g.cardPictures);
  o.Array("localizedCardPictures", [&](const json& x, const std::string& p) {
    const Obj l = ReadObject(x, p, {"locale", "pictures"});
    CardPicturesSetupData set;
    set.locale = l.NonEmptyString("locale", "a picture set needs its language code (a non-empty string)");
    // Only the sets stored so far are compared, so the error lands on the second entry for a
    // language, at its "locale" field.
    for (const CardPicturesSetupData& other : g.localizedCardPictures) {
      if (other.locale == set.locale) READER.Fail(l.At("locale"), fmt::format("language '{}' is listed twice", set.locale));
    }
    pictures(l.Require("pictures"), l.At("pictures"), set.pictures);
    g.localizedCardPictures.push_back(std::move(set));
  });
  // One of the two sources is enough. An empty cardPictures here means the field was not given,
  // because a given but empty list has already failed the count check against at least one word.
  if (g.cardPictures.empty() && g.localizedCardPictures.empty()) {
    READER.Fail(o.At("cardPictures"), "a card game needs its card pictures (cardPictures or localizedCardPictures)");
  }
  g.emptyCardPicture = o.String("emptyCardPicture");
  return g;
}

ThinkingElementSetupData ReadThinkingElement(const json& j, const std::string& pointer) {
  using K = ThinkingElementSetupData::Kind;
  using H = ThinkingElementSetupData::HeaderStyle;
  const Obj o = ReadObject(j, pointer,
        {"thinkingElementName", "thinkingElementType", "isRequiredForSolution", "isDiscovered", "isAllPuzzlesPreFilled",
         "isIdentityPanelException", "headerMessageStyle", "title", "address", "picture", "icon", "iconOutline", "dropInLabels",
         "focusTweenDuration", "cardGame"});
  ThinkingElementSetupData e;
  e.thinkingElementName = o.NonEmptyString("thinkingElementName", "a thinking element needs a name (a non-empty string)");
  e.thinkingElementType = AsEnum<K>(o.Require("thinkingElementType"), o.At("thinkingElementType"),
                                    {{"StoryPostcard", K::StoryPostcard},
                                     {"IdentityPostcard", K::IdentityPostcard},
                                     {"OtherPostcard", K::OtherPostcard},
                                     {"LabelsWithFlexibleOrder", K::LabelsWithFlexibleOrder},
                                     {"CardGame", K::CardGame},
                                     {"CardGame_JustOrder", K::CardGame_JustOrder}});
  e.isRequiredForSolution = o.Bool("isRequiredForSolution");
  e.isDiscovered = o.Bool("isDiscovered");
  e.isAllPuzzlesPreFilled = o.Bool("isAllPuzzlesPreFilled");
  e.isIdentityPanelException = o.Bool("isIdentityPanelException");
  // The default depends on the kind, so the kind must be read before this line; an explicit
  // headerMessageStyle then replaces it.
  e.headerMessageStyle = ThinkingElementSetupData::DefaultHeaderStyle(e.thinkingElementType);
  if (const json* v = o.Find("headerMessageStyle")) {
    e.headerMessageStyle = AsEnum<H>(*v, o.At("headerMessageStyle"),
                                     {{"Scroll", H::Scroll}, {"Identities", H::Identities}, {"Slots", H::Slots}});
  }
  if (const json* v = o.Find("title")) e.title = ReadLocalized(*v, o.At("title"));
  o.Array("address", [&](const json& x, const std::string& p) {
    // Tested before the push, so the full number of lines is still accepted and the first line
    // beyond it fails, at its own pointer.
    if (static_cast<int>(e.address.size()) == ThinkingElementSetupData::MAX_ADDRESS_LINES) {
      READER.Fail(p, fmt::format("an address has at most {} lines", ThinkingElementSetupData::MAX_ADDRESS_LINES));
    }
    e.address.push_back(ReadLocalized(x, p));
  });
  e.picture = o.String("picture");
  e.icon = o.String("icon");
  e.iconOutline = o.String("iconOutline");
  o.Array("dropInLabels", [&](const json& x, const std::string& p) {
    const Obj b = ReadObject(x, p, {"pid", "caption"});
    LooseBlankSetupData blank;
    // The pid must be unique across the whole scenario, not just this element; ReadScenario checks
    // that once the element is complete.
    blank.pid = b.NonEmptyString("pid", "a blank needs its puzzle id (a non-empty string)");
    if (const json* c = b.Find("caption")) blank.caption = ReadLocalized(*c, b.At("caption"));
    e.dropInLabels.push_back(std::move(blank));
  });
  e.focusTweenDuration = o.Number("focusTweenDuration", e.focusTweenDuration);
  // Written as a negated "inside" test so that a NaN, for which each comparison is false, fails
  // too. Both ends are allowed: 0 and 60 pass.
  if (!(e.focusTweenDuration >= 0.0f && e.focusTweenDuration <= 60.0f)) {
    READER.Fail(o.At("focusTweenDuration"), fmt::format("{} seconds is outside 0 to 60", e.focusTweenDuration));
  }

  // A kind takes its blanks from one place only.
  const std::string kind(o.Require("thinkingElementType").get<std::string>());
  // Cards given to any other kind are an error instead of being ignored, so a wrong
  // thinkingElementType shows up when the file is loaded.
  if (const json* v = o.Find("cardGame")) {
    if (e.thinkingElementType != K::CardGame && e.thinkingElementType != K::CardGame_JustOrder) {
      READER.Fail(o.At("cardGame"), fmt::format("an element of kind {} has no cards (only CardGame and "
                                                "CardGame_JustOrder do)", kind));
    }
    e.cardGame = ReadCardGame(*v, o.At("cardGame"));
  }
  if (e.thinkingElementType == K::StoryPostcard && !e.dropInLabels.empty()) {
    READER.Fail(o.At("dropInLabels"), "a StoryPostcard takes its blanks from its text (storyPostCardLabels), not from "
                                      "loose blanks");
  }
  // The counterpart of the check above: a kind without a text panel has no text to take blanks
  // from, so an absent or empty dropInLabels would leave it with nothing to fill in.
  if (!ThinkingElementSetupData::HasTextPanel(e.thinkingElementType) && e.dropInLabels.empty()) {
    READER.Fail(o.At("dropInLabels"), fmt::format("an element of kind {} needs at least one loose blank", kind));
  }
  return e;
}

// Builds one scenario from a parsed document; `identifier` is the file's name without its
// extension. The order matters in places: the numbers are read first because the identifier check,
// the tips and the intermission props depend on them. The first error leaves by exception, so a
// partly filled scenario is never returned.
std::shared_ptr<ScenarioSetupData> ReadScenario(const json& j, const std::string& identifier) {
  const Obj o = ReadObject(j, "",
        {"chapterName", "scenarioName", "chapterNumber", "scenarioNumber", "packageName", "chapterIntro",
         "scenarioIntro", "scenarioCompleted", "completionPanelType", "introMovie", "outroMovie",
         "automaticallyAddedHints", "totalHints", "explorationElements", "solutions", "storyPostCardLabels", "tips",
         "solutionPermutationsData", "intermissionProps", "mugshots", "thinkingElements"});
  auto s = std::make_shared<ScenarioSetupData>();
  s->identifier = identifier;
  s->chapterName = o.String("chapterName");
  s->scenarioName = o.String("scenarioName");
  s->chapterNumber = AsNumberText(o.Require("chapterNumber"), o.At("chapterNumber"));
  s->scenarioNumber = AsNumberText(o.Require("scenarioNumber"), o.At("scenarioNumber"));
  // The texts stay in the setup data while these numbers serve the checks and defaults below. A
  // digit text that ParseInt gives no value for becomes -1.
  const int chapter = CSVReader::ParseInt(s->chapterNumber).value_or(-1);
  const int scenario = CSVReader::ParseInt(s->scenarioNumber).value_or(-1);
  const std::string expected = GameGlobals::GetPrefixForScenario(chapter, scenario);
  // The numbers inside must produce the name of the file, which catches a copied file whose
  // chapter or scenario number was left unchanged.
  if (expected != identifier) {
    READER.Fail(
        o.At("scenarioNumber"),
        fmt::format("chapter '{}' and scenario '{}' make the identifier {}, not the file's name {}",
                    s->chapterNumber, s->scenarioNumber, expected, identifier));
  }
  s->packageName = AsEnum<PackageName>(o.Require("packageName"), o.At("packageName"),
                          {{"None", PackageName::None},
                           {"MainGame", PackageName::MainGame},
                           {"DLC1", PackageName::DLC1},
                           {"DLC2", PackageName::DLC2}});
  if (const json* v = o.Find("chapterIntro")) s->chapterIntro = ReadLocalized(*v, o.At("chapterIntro"));
  if (const json* v = o.Find("scenarioIntro")) s->scenarioIntro = ReadLocalized(*v, o.At("scenarioIntro"));
  if (const json* v = o.Find("scenarioCompleted")) s->scenarioCompleted = ReadLocalized(*v, o.At("scenarioCompleted"));
  if (const json* v = o.Find("completionPanelType")) {
    s->completionPanelType = AsEnum<CompletionPanelType>(*v, o.At("completionPanelType"),
                                    {{"Standard", CompletionPanelType::Standard},
                                     {"Scenario11", CompletionPanelType::Scenario11},
                                     {"Epilogue", CompletionPanelType::Epilogue},
                                     {"Scenario18", CompletionPanelType::Scenario18}});
  }
  s->introMovie = ReadMovie(o, "introMovie");
  s->outroMovie = ReadMovie(o, "outroMovie");
  o.Array("automaticallyAddedHints", [&](const json& x, const std::string& p) {
    LocalizedString hint = ReadLocalized(x, p);
    // Compared here and not in ReadLocalized, because other localized texts may come from any
    // table.
    if (hint.table != GameGlobals::stringTableHints) {
      READER.Fail(
          p + "/table",
          fmt::format("automatically added hints must come from the \"{}\" table, not \"{}\"",
                      GameGlobals::stringTableHints, hint.table));
    }
    s->automaticallyAddedHints.push_back(std::move(hint));
  });
  // Stated by the file, not counted from the hints read above; zero is allowed.
  s->totalHints = AsInt(o.Require("totalHints"), o.At("totalHints"));
  if (s->totalHints < 0) READER.Fail(o.At("totalHints"), "must not be negative");

  // Lives outside the callback so that it remembers the ids of the elements before; insert reports
  // false in `second` for a repeat.
  std::set<std::string> elementIds;
  o.Array("explorationElements", [&](const json& x, const std::string& p) {
    ExplorationElementSetupData element = ReadElement(x, p);
    if (!elementIds.insert(element.id).second) {
      READER.Fail(p + "/id", fmt::format("the id '{}' is already used by another element", element.id));
    }
    s->explorationElements.push_back(std::move(element));
  });
  if (const json* v = o.Find("solutions")) ReadSolutions(*v, o.At("solutions"), s->solutions);
  o.Array("storyPostCardLabels", [&](const json& x, const std::string& p) {
    const Obj l = ReadObject(x, p, {"thinkingElementName", "LocalizationTableName", "LocalizationTextKey"});
    // The last member starts out empty; the file supplies only the three names.
    s->storyPostCardLabels.push_back({l.RequiredString("thinkingElementName"), l.RequiredString("LocalizationTableName"),
                                      l.RequiredString("LocalizationTextKey"), {}});
  });
  // Set before ReadTips, which uses the present values as its defaults, and left in place when the
  // file has no tips at all.
  s->tips.chapterNumber = chapter;
  s->tips.scenarioNumber = scenario;
  if (const json* v = o.Find("tips")) ReadTips(*v, o.At("tips"), s->tips);
  if (const json* v = o.Find("solutionPermutationsData")) {
    s->solutionPermutationsData = ReadPermutations(*v, o.At("solutionPermutationsData"));
  }
  o.Array("intermissionProps", [&](const json& x, const std::string& p) {
    const Obj i = ReadObject(x, p, {"chapterNumber", "scenarioNumber", "intermissionName", "audioClip", "animationClip",
                 "requireScenarioCompleted"});
    IntermissionPropSetupData prop;
    // Each number falls back to the scenario's own. In chapter 3, scenario 11, a prop that gives
    // only scenarioNumber 12 belongs to chapter 3, scenario 12.
    prop.chapterNumber = i.Int("chapterNumber", chapter);
    prop.scenarioNumber = i.Int("scenarioNumber", scenario);
    prop.intermissionName = i.RequiredString("intermissionName");
    prop.audioClip = i.String("audioClip");
    prop.animationClip = i.String("animationClip");
    prop.requireScenarioCompleted = i.Bool("requireScenarioCompleted");
    s->intermissionProps.push_back(std::move(prop));
  });
  o.Array("mugshots", [&](const json& x, const std::string& p) {
    const Obj m = ReadObject(x, p, {"portraitSprite", "itemId", "firstNamePuzzleId", "lastNamePuzzleId"});
    MugshotSetupData mug;
    mug.portraitSprite = m.String("portraitSprite");
    // The member's initial value is passed as the default, so an absent field leaves it as
    // MugshotSetupData sets it.
    mug.itemId = m.String("itemId", mug.itemId);
    mug.firstNamePuzzleId = m.String("firstNamePuzzleId", mug.firstNamePuzzleId);
    mug.lastNamePuzzleId = m.String("lastNamePuzzleId", mug.lastNamePuzzleId);
    s->mugshots.push_back(std::move(mug));
  });
  std::map<std::string, std::string> blankOwners;  // puzzle id of a loose blank -> its element's name
  o.Array("thinkingElements", [&](const json& x, const std::string& p) {
    ThinkingElementSetupData element = ReadThinkingElement(x, p);
    // Searches the elements stored so far, so this has to run before the new one is pushed;
    // afterwards it would find itself.
    if (s->FindThinkingElement(element.thinkingElementName) != nullptr) {
      READER.Fail(p + "/thinkingElementName",
                  fmt::format("the name '{}' is already used by another thinking element", element.thinkingElementName));
    }
    for (std::size_t i = 0; i < element.dropInLabels.size(); ++i) {
      const std::string& pid = element.dropInLabels[i].pid;
      // emplace leaves an existing entry alone, so on a repeat `owner` still names the element
      // that had the puzzle id first. A pid repeated within one element is caught the same way,
      // and the message then names that same element.
      auto [owner, fresh] = blankOwners.emplace(pid, element.thinkingElementName);
      if (!fresh) {
        READER.Fail(fmt::format("{}/dropInLabels/{}/pid", p, i),
                    fmt::format("the puzzle id '{}' is already a blank of thinking element '{}'", pid, owner->second));
      }
    }
    // Moving comes last: `pid` above refers into this element, and its name is needed for the
    // checks.
    s->thinkingElements.push_back(std::move(element));
  });
  return s;
}

// LoadScenario turns the identifier into a file name under "scenarios", so slashes and dots are
// kept out: "a/b" or ".." would point to another place. The explicit ranges accept ASCII letters
// only, whatever the C locale.
bool IsPlainIdentifier(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string ParseMessage(const json::exception& e) { return host::StrictJson::ParseMessage(e); }

}  // namespace

// store_ is built from root_, not from the parameter, which has been moved from by then. Members
// are initialized in the order of their declaration, so root_ has to be declared before store_.
ScenarioContentLoader::ScenarioContentLoader(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), store_(root_) {}

// An absent file gives nullopt, which keeps it apart from a file that exists but is empty.
// generic_string gives the store forward slashes on every platform.
std::optional<std::string> ScenarioContentLoader::Read(const std::filesystem::path& relative) const {
  const std::string contentPath = relative.generic_string();
  if (!store_.Exists(contentPath)) return std::nullopt;
  return store_.LoadText(contentPath);
}

std::string ScenarioContentLoader::DisplayName(const std::filesystem::path& relative) const {
  std::filesystem::path base = root_.filename();
  // A root written with a trailing slash has an empty last component. For "data/" the parent path
  // is "data", so messages still begin with "data/", as they do for a root without the slash.
  if (base.empty()) base = root_.parent_path().filename();
  return (base / relative).generic_string();
}

void ScenarioContentLoader::Report(const std::string& line) {
  host::Log::Error(line);
  errors_.push_back(line);
}

// Returns null on failure after reporting the reason, so callers need not report it again.
// Malformed JSON and well-formed JSON with wrong content arrive as different exceptions, but both
// end as one line that starts with the file's display name.
std::shared_ptr<ScenarioSetupData> ScenarioContentLoader::LoadScenario(const std::string& identifier) {
  const std::filesystem::path relative = std::filesystem::path("scenarios") / (identifier + ".json");
  const std::string name = DisplayName(relative);
  const std::optional<std::string> text = Read(relative);
  if (!text) {
    Report(name + ": cannot read the file");
    return nullptr;
  }
  try {
    return ReadScenario(json::parse(*text), identifier);
  } catch (const json::parse_error& e) {
    Report(name + ": " + ParseMessage(e));
  } catch (const ContentError& e) {
    Report(name + ": " + e.what());
  }
  return nullptr;
}

std::vector<std::shared_ptr<ChapterSetupData>> ScenarioContentLoader::LoadChapters() {
  std::vector<std::shared_ptr<ChapterSetupData>> chapters;
  const std::string name = DisplayName("chapters.json");
  const std::optional<std::string> text = Read("chapters.json");
  if (!text) {
    Report(name + ": cannot read the file");
    return chapters;
  }
  // Declared outside the try block because `list` below refers into it for the rest of the method.
  json document;
  try {
    document = json::parse(*text);
    const Obj top = ReadObject(document, "", {"chapters"});
    // Called only for its check. operator[] on a non-const document would quietly insert a null
    // for a missing key, so the field must be known to exist before it is indexed below.
    top.Require("chapters");
  } catch (const json::parse_error& e) {
    Report(name + ": " + ParseMessage(e));
    return chapters;
  } catch (const ContentError& e) {
    Report(name + ": " + e.what());
    return chapters;
  }
  const json& list = document["chapters"];
  // This check stands outside the try block, so it reports directly and returns the empty list
  // instead of throwing.
  if (!list.is_array()) {
    Report(name + ": /chapters: expected an array, found " + host::StrictJson::Kind(list));
    return chapters;
  }

  // Shared by all chapters: a scenario number may be used once in the whole game, not once per
  // chapter. Listing the same identifier twice in a chapter is caught here too, as a number
  // already used by itself.
  std::map<std::string, std::string> usedNumbers;  // scenario number -> identifier that has it
  // Holds parsed numbers, so "1" and "01" count as the same chapter.
  std::set<int> chapterNumbers;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string pointer = "/chapters/" + std::to_string(i);
    auto chapter = std::make_shared<ChapterSetupData>();
    // Filled inside the try block and loaded after it, so no scenario file is opened for a chapter
    // entry that turns out to be refused.
    std::vector<std::pair<std::string, std::string>> listed;  // identifier, its pointer
    try {
      const Obj c = ReadObject(list[i], pointer, {"chapterNumber", "scenarios"});
      chapter->chapterNumber = AsNumberText(c.Require("chapterNumber"), c.At("chapterNumber"));
      if (!chapterNumbers.insert(*CSVReader::ParseInt(chapter->chapterNumber)).second) {
        READER.Fail(c.At("chapterNumber"), fmt::format("chapter {} is listed twice", chapter->chapterNumber));
      }
      // A bad entry is reported and left out; the chapter's other scenarios still load.
      c.Array("scenarios", [&](const json& e, const std::string& p) {
        // The inner try stops the exception inside the callback; if it got out, it would end the
        // walk over the array and drop the whole chapter.
        try {
          const std::string id = AsString(e, p);
          if (!IsPlainIdentifier(id)) {
            READER.Fail(
                p,
                fmt::format("'{}' is not a scenario identifier (letters, digits, '_' and '-' only)",
                            id));
          }
          listed.emplace_back(id, p);
        } catch (const ContentError& error) {
          Report(name + ": " + error.what());
        }
      });
    } catch (const ContentError& e) {
      Report(name + ": " + e.what());
      // An error in the chapter entry itself leaves the chapter out, and the next one is still
      // read.
      continue;
    }
    for (const auto& [id, idPointer] : listed) {
      std::shared_ptr<ScenarioSetupData> scenario = LoadScenario(id);
      if (!scenario) continue;
      const std::string file = DisplayName(std::filesystem::path("scenarios") / (id + ".json"));
      // Compared as numbers, so "2" in one file agrees with "02" in the other.
      if (CSVReader::ParseInt(scenario->chapterNumber) != CSVReader::ParseInt(chapter->chapterNumber)) {
        Report(fmt::format("{}: /chapterNumber: '{}' differs from chapter {} that lists it in {} at {}", file,
                           scenario->chapterNumber, chapter->chapterNumber, name, idPointer));
        continue;
      }
      // Comes after the chapter check so that a scenario refused there does not take up its
      // number. On a clash the earlier scenario keeps the number and this one is left out.
      auto [it, fresh] = usedNumbers.emplace(scenario->scenarioNumber, id);
      if (!fresh) {
        Report(fmt::format("{}: /scenarioNumber: scenario number '{}' is already used by {}", file,
                           scenario->scenarioNumber, it->second));
        continue;
      }
      chapter->scenarioData.push_back(std::move(scenario));
    }
    // A chapter is kept even when none of its scenarios loaded, so its scenarioData can be empty.
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

}  // namespace game
