#include "game/scenes/ThinkingScreenBuilder.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/input/InputHelpImage.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/scenes/ThinkingScreen.h"
#include "game/solution/SolutionController.h"
#include "game/thinking/CollectedThinkingElementsSelector.h"
#include "game/thinking/CollectedThinkingElementsSelectorPrefabs.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElementPositioner.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/Sprite.h"

namespace game {
namespace {

constexpr float CARD_KEYS_MARGIN = 36;  // from the screen's left edge
constexpr float CARD_KEY_WIDTH = 108;   // a wide key at the prompts' height
constexpr float CARD_KEYS_GAP = 12;

using host::GameObject;
using host::Vec2;
using Kind = ThinkingElementSetupData::Kind;

constexpr float SPOT_MARGIN = 20;
constexpr float SPOT_SPACING = 20;
// The spots start below the case's top buttons (back, tips, menu), which would otherwise cover a
// focused card's header and its help seal.
constexpr float SPOTS_TOP = 144;
constexpr float SPOT_MIN_SCALE = 0.75f;  // the narrowest a spot gets, as a share of a card

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

GameObject* Sized(const char* name, GameObject* parent, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetSizeDelta(size);
  return go;
}

host::Image* Picture(GameObject* go, const char* picture, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  if (picture != nullptr) image->SetSprite(std::string(picture));
  image->SetRaycastTarget(raycast);
  return image;
}

}  // namespace

PostcardSpec ThinkingScreenBuilder::SpecOf(const ScenarioSetupData& scenario, const ThinkingElementSetupData& element) {
  PostcardSpec spec;
  spec.name = element.thinkingElementName;
  spec.kind = static_cast<ThinkingElement::PostcardType>(static_cast<int>(element.thinkingElementType));
  spec.headerStyle =
      static_cast<ThinkingElementHeader::ThinkingHeaderMessageStyle>(static_cast<int>(element.headerMessageStyle));
  spec.title = element.title;
  spec.address = element.address;
  // A text-panel kind shows the text its postcard label entry names.
  if (ThinkingElementSetupData::HasTextPanel(element.thinkingElementType)) {
    if (const StoryPostCardLabels* labels = scenario.FindStoryPostCardLabels(element.thinkingElementName)) {
      spec.text = {labels->LocalizationTableName, labels->LocalizationTextKey};
    }
  }
  for (const LooseBlankSetupData& blank : element.dropInLabels) {
    PostcardSpec::Blank b;
    b.puzzleId = blank.pid;
    b.caption = blank.caption;
    spec.blanks.push_back(std::move(b));
  }
  if (!element.picture.empty()) spec.portrait = element.picture;
  spec.requiredForSolution = element.isRequiredForSolution;
  spec.discovered = element.isDiscovered;
  spec.allPuzzlesPreFilled = element.isAllPuzzlesPreFilled;
  spec.identityPanelException = element.isIdentityPanelException;
  spec.cardGame = element.cardGame;
  return spec;
}

ThinkingScreen* ThinkingScreenBuilder::Build(std::shared_ptr<ScenarioSetupData> scenario, GameObject* parent) {
  if (!scenario) return nullptr;
  const Theme& theme = Theme::Current();

  // The judge wakes first, so the postcard texts' blanks are known when the cards start.
  auto* judge = GameObject::Create("SolutionController")->AddComponent<SolutionController>();
  judge->SetScenarioData(scenario.get());

  // Everything below is wired before any of it wakes.
  GameObject* root = GameObject::Create(ROOT, parent);
  root->SetActive(false);
  if (parent == nullptr) {
    root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  } else {
    root->transform()->StretchToParent();
  }
  Picture(Stretched("Desk", root), "art/ui/thinking_desk.svg");
  // What to do, on the blotter while no card lies on it.
  GameObject* prompt = Stretched("Prompt", root);
  prompt->transform()->SetOffsetMin({0, CollectedThinkingElementsSelectorPrefabs::ROW_HEIGHT});
  auto* promptText = prompt->AddComponent<host::Label>();
  promptText->SetFont(theme.textFont);
  promptText->SetFontSize(theme.titleSize);
  promptText->SetFontStyle(host::Label::FontStyle::Italic);
  promptText->SetColor({theme.inkOnDark.r, theme.inkOnDark.g, theme.inkOnDark.b, 0.8f});
  promptText->SetAlignment(host::TextAnchor::MiddleCenter);
  promptText->SetRaycastTarget(false);
  promptText->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), "THINKING_PROMPT"));

  // Unfocused cards wait out of view below the bottom edge.
  GameObject* cards = GameObject::Create("Cards", root);
  cards->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  cards->transform()->SetPivot({0.5f, 0.5f});
  cards->transform()->SetAnchoredPosition({0, -ThinkingPrefabs::CARD_HEIGHT});
  cards->transform()->SetSizeDelta({ThinkingPrefabs::CARD_WIDTH, ThinkingPrefabs::CARD_HEIGHT});

  GameObject* backdrop = Stretched("Backdrop", root);
  host::Image* dim = Picture(backdrop, nullptr, true);
  dim->SetColor(theme.dimmer);
  auto* backdropButton = backdrop->AddComponent<host::Button>();
  backdropButton->SetTransition(host::Selectable::Transition::None);
  backdropButton->SetTargetGraphic(dim);
  GameObject* focus = Stretched("Focus", root);

  // The focus spots and the inventory's place, in one row: its layout moves a spot aside
  // when the place is taken.
  GameObject* spotsRow = Stretched("Spots", root);
  spotsRow->transform()->SetOffsetMin({SPOT_MARGIN, CollectedThinkingElementsSelectorPrefabs::ROW_HEIGHT});
  spotsRow->transform()->SetOffsetMax({-SPOT_MARGIN, -SPOTS_TOP});
  // A spot is a card wide when there is room, and narrower (the screen shrinks its card to
  // fit) when the inventory's place is taken beside it; it is as tall as the row, so a card
  // taller than the room left under the top buttons shrinks too.
  auto* row = spotsRow->AddComponent<host::HorizontalLayoutGroup>();
  row->SetChildAlignment(host::TextAnchor::MiddleCenter);
  row->SetSpacing(SPOT_SPACING);
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(true);
  auto* positioner = root->AddComponent<ThinkingElementPositioner>();
  for (int i = 0; i < SPOT_COUNT; ++i) {
    const std::string name = "Spot" + std::to_string(i);
    GameObject* spot = Sized(name.c_str(), spotsRow, {ThinkingPrefabs::CARD_WIDTH, ThinkingPrefabs::CARD_HEIGHT});
    auto* size = spot->AddComponent<host::LayoutElement>();
    size->SetMinWidth(ThinkingPrefabs::CARD_WIDTH * SPOT_MIN_SCALE);
    size->SetPreferredWidth(ThinkingPrefabs::CARD_WIDTH);
    positioner->spots.emplace_back(spot);
  }
  GameObject* place = Sized("HintSelectorPlaceHolder", spotsRow, {InventoryPrefabs::PANEL_WIDTH, ThinkingPrefabs::CARD_HEIGHT});
  auto* placeSize = place->AddComponent<host::LayoutElement>();
  placeSize->SetMinWidth(InventoryPrefabs::PANEL_WIDTH);
  placeSize->SetPreferredWidth(InventoryPrefabs::PANEL_WIDTH);
  positioner->hintSelectorPlaceHolder = place;

  auto* controller = root->AddComponent<ThinkingController>();
  controller->positioner = positioner;
  controller->fadedBackground = backdropButton;
  for (const ThinkingElementSetupData& element : scenario->thinkingElements) {
    ThinkingElement* card = ThinkingPrefabs::CreatePostcard(cards, SpecOf(*scenario, element));
    if (card == nullptr) continue;
    card->focusTweenDuration = element.focusTweenDuration;
    if (!element.icon.empty()) card->thinkingElementIcon = host::SpriteLoader::Get(element.icon);
    if (!element.iconOutline.empty()) card->thinkingElementIconOutline = host::SpriteLoader::Get(element.iconOutline);
    controller->thinkingElements.emplace_back(card);
  }

  GameObject* selectorRoot = host::Instantiate(CollectedThinkingElementsSelectorPrefabs::Selector(), root);
  auto* selector = selectorRoot->GetComponent<CollectedThinkingElementsSelector>();
  selector->thinkingController = controller;
  selector->elementPositioner = positioner;
  // The keys that turn to the previous and the next card, side by side over the row's start.
  GameObject* cardKeys = GameObject::Create("CardKeys", root);
  cardKeys->transform()->SetAnchors({0, 0}, {0, 0});
  cardKeys->transform()->SetPivot({0, 0});
  cardKeys->transform()->SetAnchoredPosition({CARD_KEYS_MARGIN, CollectedThinkingElementsSelectorPrefabs::ROW_HEIGHT - 20});
  cardKeys->transform()->SetSizeDelta({2 * CARD_KEY_WIDTH + CARD_KEYS_GAP, InputHelpImage::DEFAULT_HEIGHT});
  InputHelpImage::Attach(cardKeys, InputImageEnum::ThinkingPanelPrevious, InputHelpImage::Place::InsideLeft,
                         InputHelpImage::DEFAULT_HEIGHT, 0);
  InputHelpImage::Attach(cardKeys, InputImageEnum::ThinkingPanelNext, InputHelpImage::Place::InsideRight,
                         InputHelpImage::DEFAULT_HEIGHT, 0);

  auto* screen = root->AddComponent<ThinkingScreen>();
  screen->scenario = scenario;
  screen->thinkingController = controller;
  screen->positioner = positioner;
  screen->fadedBackground = backdropButton;
  screen->focusHolder = focus;
  screen->prompt = prompt;

  InventoryPrefabs::Create();
  root->SetActive(true);
  return screen;
}

}  // namespace game
