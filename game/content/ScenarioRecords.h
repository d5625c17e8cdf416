#pragma once
// The authored records of a case: chapters, scenarios, exploration elements, hotspots and
// their actions, solutions, postcard labels, tips, permutations, intermission props,
// mugshots and thinking elements. They are read from content/ (see content/README.md) once, shared by reference
// and never change during a run, with one exception: StoryPostCardLabels::labelsInSolver is
// filled when the solution controller starts. Asset fields (pictures, sounds, templates)
// hold resource paths or template names relative to the content folder.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/HintTypeDef.h"
#include "game/core/PackageName.h"
#include "host/core/Math.h"

namespace game {

// A reference to one entry of a localized string table.
struct LocalizedString {
  std::string table;
  std::string key;
  bool IsEmpty() const { return table.empty() && key.empty(); }
  friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

struct Vector2Int {
  int x = 0;
  int y = 0;
  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

enum class ExplorationElementType { None = 0, Dialog = 1, Background = 2 };
enum class CompletionPanelType { Standard = 0, Scenario11 = 1, Epilogue = 2, Scenario18 = 3 };
enum class MouseOverIcon { None = 0, Hand = 1, MagnifyingGlass = 2, Gear = 3 };

struct ActionData {
  enum class ActionType {
    Navigation = 0,        // "<from>><to>": no movement of its own
    Context = 1,           // context message key
    OpenDialog = 2,        // id of a dialog element
    AddHint = 3,           // text key of a hint word
    DiscoverItem = 4,      // item id
    Navigation_Up = 5,     // "<left>><entered>", the target comes in from above
    Navigation_Down = 6,
    Navigation_Left = 7,
    Navigation_Right = 8,
    Navigation_Time = 9,   // id of the target background (cross-fade)
    PlayAnimation = 10,    // animation id
    PlayMusic = 11,        // resource path of an audio clip
    CardCollection = 12,   // card id
  };
  ActionType actionType = ActionType::Navigation;
  std::string actionValue;
};

struct AssetData {
  std::string image;  // picture path
  Vector2Int imageSize;
  Vector2Int interestPosition;
};

struct BackgroundParams {
  std::string backgroundAsset;  // picture path
  Vector2Int operationSize;
  Vector2Int backgroundOffset;
};

struct SoundAsset {
  std::vector<std::string> music;     // audio clip paths
  std::vector<std::string> ambience;
};

struct HotspotSetupData {
  std::string hotspotId;
  std::string developerComment;
  Vector2Int hotspotPosition;
  Vector2Int hotspotSize;
  AssetData asset;
  MouseOverIcon mouseOverIcon = MouseOverIcon::None;
  std::vector<ActionData> hotspotActions;  // performed in list order
};

struct ExplorationElementSetupData {
  static constexpr host::Color DEFAULT_BACKGROUND_COLOR{34.0f / 255.0f, 31.0f / 255.0f, 52.0f / 255.0f, 1.0f};

  std::string id;  // unique within the scenario
  ExplorationElementType type = ExplorationElementType::None;
  std::string music;  // audio clip path; empty for none
  host::Color backgroundColor = DEFAULT_BACKGROUND_COLOR;
  SoundAsset audio;
  std::vector<LocalizedString> textKeys;
  BackgroundParams backgroundParameters;
  std::vector<HotspotSetupData> hotspots;
};

// An intermission scene template (a prefab name).
struct MovieSequence {
  std::string movie;
};

struct PuzzleData {
  std::string pid;
  std::string groupid;  // "unique", a group name, or the pair form "g=x1>y1=x2>y2"
  HintTypeDef::HintTypes hintType = HintTypeDef::HintTypes::None;
  std::vector<std::string> possibleAnswers;  // hint text keys
};

struct Solutions {
  std::string name;
  std::vector<PuzzleData> puzzles;
};

struct StoryPostCardLabels {
  std::string thinkingElementName;
  std::string LocalizationTableName;
  std::string LocalizationTextKey;
  std::vector<std::string> labelsInSolver;  // filled at run time from the localized text
};

// One blank placed directly on a thinking element's card rather than in a text.
struct LooseBlankSetupData {
  std::string pid;          // puzzle id: its PuzzleData says which kinds of word the blank takes
  LocalizedString caption;  // the words printed with the blank ("First name"); empty for none
};

// The pictures of a card game's cards in one language.
struct CardPicturesSetupData {
  std::string locale;                 // "de"
  std::vector<std::string> pictures;  // in the order of the card words
};

// The cards of a card-game thinking element: the words its slots take (the cards found in the
// exploration) and their pictures.
struct CardGameSetupData {
  // The numbers are those of the card game's CardGameType.
  enum class Type { Placement = 0, Sort = 1 };
  Type cardGameType = Type::Placement;
  std::vector<std::string> cardTextKeys;  // hint text keys of the game's own cards
  std::vector<std::string> cardPictures;  // one per card word, in the same order: any language
  std::vector<CardPicturesSetupData> localizedCardPictures;  // per language, in place of cardPictures
  std::string emptyCardPicture;           // an empty slot; empty for the default picture
};

// One thinking element (deduction panel) of the scenario's thinking screen.
struct ThinkingElementSetupData {
  // The numbers are those of the thinking screen's PostcardType.
  enum class Kind {
    StoryPostcard = 0,            // blanks in the text of its storyPostCardLabels entry; always required
    IdentityPostcard = 1,         // loose blanks, usually with a portrait
    OtherPostcard = 2,            // blanks in the text of its storyPostCardLabels entry
    LabelsWithFlexibleOrder = 3,  // loose blanks whose words may come in any order
    CardGame = 4,                 // loose blanks; a placed word also goes to the card game
    CardGame_JustOrder = 5,       // loose blanks whose words are only swapped
  };
  // The numbers are those of the header's ThinkingHeaderMessageStyle.
  enum class HeaderStyle { Scroll = 0, Identities = 1, Slots = 2 };

  static constexpr int MAX_ADDRESS_LINES = 3;

  // The style a header of that kind gets when the file names none.
  static HeaderStyle DefaultHeaderStyle(Kind kind);
  // Whether the kind takes its blanks from a text rather than from loose blanks.
  static bool HasTextPanel(Kind kind) { return kind == Kind::StoryPostcard || kind == Kind::OtherPostcard; }

  std::string thinkingElementName;  // unique in the scenario; keys solution data, saves and events
  Kind thinkingElementType = Kind::StoryPostcard;
  bool isRequiredForSolution = false;     // a StoryPostcard is required whatever this says
  bool isDiscovered = false;              // a StoryPostcard is discovered whatever this says
  bool isAllPuzzlesPreFilled = false;     // every blank is a given fact: the header says so at start
  bool isIdentityPanelException = false;  // the header starts on the empty-slots sentence
  HeaderStyle headerMessageStyle = HeaderStyle::Slots;
  LocalizedString title;  // the card's heading; empty for none
  std::vector<LocalizedString> address;  // a postcard's addressee, a line each (at most MAX_ADDRESS_LINES)
  std::string picture;    // a picture on the card (an identity postcard's portrait); empty for none
  std::string icon;       // the selector button's icon; empty for the default icon
  std::string iconOutline;
  std::vector<LooseBlankSetupData> dropInLabels;  // in navigation order
  std::optional<CardGameSetupData> cardGame;      // the cards (card kinds only); none for no card pictures
  float focusTweenDuration = 0.5f;                // seconds to move to and from the focus spot
};

struct TipData {
  std::string tipId;
  std::string tipTitleTextKey;  // entries of the scenario's own string table
  std::string tipMainTextKey;
};

struct TipsData {
  std::string tipsGroupName;
  int scenarioNumber = 0;
  int chapterNumber = 0;
  std::vector<TipData> tips;
};

// Accepted complete arrangements of a thinking element (puzzle id -> hint text key, in order).
struct pidTKSolutionPair {
  std::string Key;
  std::string Value;
};
struct DictionaryData {
  std::vector<pidTKSolutionPair> pairs;
};
struct SolutionPermutationsData {
  std::vector<DictionaryData> dictionaries;
};

struct IntermissionPropSetupData {
  int chapterNumber = 0;
  int scenarioNumber = 0;
  std::string intermissionName;  // the intermission scene template it plays
  std::string audioClip;         // played once when the prop becomes visible; empty for none
  std::string animationClip;
  bool requireScenarioCompleted = false;
};

struct MugshotSetupData {
  std::string portraitSprite;
  std::string itemId = "Mugshot_NAME";
  std::string firstNamePuzzleId = "pid_NAME_First";
  std::string lastNamePuzzleId = "pid_NAME_Last";
};

struct ScenarioSetupData {
  std::string chapterName;   // working name
  std::string scenarioName;  // working name ("<name> completed" in analytics)
  std::string chapterNumber;
  std::string scenarioNumber;  // two digits, unique over all packages
  PackageName packageName = PackageName::None;
  LocalizedString chapterIntro;
  LocalizedString scenarioIntro;
  LocalizedString scenarioCompleted;
  CompletionPanelType completionPanelType = CompletionPanelType::Standard;
  std::optional<MovieSequence> introMovie;
  std::optional<MovieSequence> outroMovie;
  std::vector<LocalizedString> automaticallyAddedHints;  // entry i goes into slot i
  int totalHints = 0;
  std::vector<ExplorationElementSetupData> explorationElements;

  // Carried by the same file; read by the scenario's own screens.
  Solutions solutions;
  std::vector<StoryPostCardLabels> storyPostCardLabels;
  TipsData tips;
  std::optional<SolutionPermutationsData> solutionPermutationsData;
  std::vector<IntermissionPropSetupData> intermissionProps;
  std::vector<MugshotSetupData> mugshots;
  std::vector<ThinkingElementSetupData> thinkingElements;  // the thinking screen's panels, in selector order

  // "chapter_01_scenario_01"; the scene's name and the file's stem.
  std::string identifier;

  const ExplorationElementSetupData* FindExplorationElement(const std::string& elementId) const;
  const ThinkingElementSetupData* FindThinkingElement(const std::string& thinkingElementName) const;
  // The postcard label entry of that thinking element, or null.
  const StoryPostCardLabels* FindStoryPostCardLabels(const std::string& thinkingElementName) const;
  const PuzzleData* FindPuzzle(const std::string& pid) const;
};

struct ChapterSetupData {
  std::string chapterNumber;
  // In play order. The package of the first one is the chapter's package.
  std::vector<std::shared_ptr<ScenarioSetupData>> scenarioData;
};

}  // namespace game
