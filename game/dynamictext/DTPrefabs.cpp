/*
 * Builds the object trees behind the dynamic text: words, hint words, pictures, drop-in slots, the
 * lines that hold them and the panel that holds the lines. The functions returning a host::Prefab
 * pair a name with a build function, so the objects come into being when that function runs on a
 * root, not when the prefab value is made. A build function adds the component, creates its child
 * objects and stores references to them in the component's fields, which the component's own
 * methods later read. CreatePanel hands the line templates to a panel, and a text line in turn
 * carries the templates of its contents. RegisterAll makes the same prefabs findable by name.
 */
#include "game/dynamictext/DTPrefabs.h"

#include "game/core/Theme.h"
#include "game/dynamictext/DTBackgroundType.h"
#include "game/dynamictext/DTDragComponent.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTHorizontalLayoutGroup.h"
#include "game/dynamictext/DTImage.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTText.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/dynamictext/DTTextLine.h"
#include "game/dynamictext/DTVerticalLayoutGroup.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/ContentSizeFitter.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutElement.h"

namespace game {
namespace {

using HintTypes = HintTypeDef::HintTypes;

host::Label* AddText(host::GameObject& go, host::Color colour, host::TextAnchor alignment) {
  auto* label = go.AddComponent<host::Label>();
  label->SetFont(host::Font::Family::Serif);
  label->SetFontSize(DTPrefabs::FONT_SIZE);
  label->SetHorizontalOverflow(host::Label::HorizontalOverflow::Overflow);
  label->SetVerticalOverflow(host::Label::VerticalOverflow::Overflow);
  label->SetAlignment(alignment);
  label->SetColor(colour);
  return label;
}

// The child takes its parent's full rectangle, so it follows along when the parent is resized to
// fit its text.
host::GameObject* Child(const char* name, host::GameObject& parent) {
  host::GameObject* go = host::GameObject::Create(name, &parent);
  go->transform()->StretchToParent();
  return go;
}

// A strip along the bottom edge of its parent.
host::Image* Underline(const char* name, host::GameObject& parent, const char* picture, float height) {
  host::GameObject* go = host::GameObject::Create(name, &parent);
  host::RectTransform* t = go->transform();
  // Anchored to both bottom corners, the strip takes its parent's width, which is why the size
  // delta below has 0 for x: it is an addition to that width, not a width. The position then lifts
  // the strip by 1 unit.
  t->SetAnchors({0, 0}, {1, 0});
  t->SetPivot({0.5f, 0});
  t->SetSizeDelta({0, height});
  t->SetAnchoredPosition({0, 1});
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(picture));
  image->SetRaycastTarget(false);
  return image;
}

struct Kind {
  HintTypes type;
  const char* name;
  const char* placeholder;
};
// The combined kinds have no pictures of their own: Name_Noun borrows those of "noun", Noun_Verb
// those of "verb" and Name_Special those of "special". The name is therefore a part of a file name
// and not unique in this table; the type is.
constexpr Kind KINDS[] = {
    {HintTypes::Name, "name", "______"},     {HintTypes::Verb, "verb", "______"},
    {HintTypes::Noun, "noun", "______"},     {HintTypes::Special, "special", "______"},
    {HintTypes::Number, "number", "___"},    {HintTypes::Sign, "sign", "__"},
    {HintTypes::Name_Noun, "noun", "______"}, {HintTypes::Noun_Verb, "verb", "______"},
    {HintTypes::Name_Special, "special", "______"},
};

// Shared by both label prefabs. The component must already be on the root with its contextType
// set, because the object's name is chosen from it here.
void BuildLabel(host::GameObject& root, DTDropinLabel& label) {
  root.SetName(label.contextType == DTDropinLabel::ContTextType::HintSelectionPanel ? DTPrefabs::HINT_SELECTION_LABEL
                                                                                      : DTPrefabs::LABEL);
  root.transform()->SetSizeDelta({120, DTPrefabs::LINE_HEIGHT});
  // The sizing text: invisible, it gives the label its width and takes the pointer.
  host::Label* sizing = AddText(root, host::Color::Clear(), host::TextAnchor::MiddleCenter);
  sizing->SetText(label.defaultSizeLabel);  // an empty blank is as wide as its default sizing text
  label.text = sizing;
  // Lets the width follow the sizing text, so the 120 set above is just a starting value. The
  // height is not fitted here and starts at LINE_HEIGHT.
  auto* fitter = root.AddComponent<host::ContentSizeFitter>();
  fitter->SetHorizontalFit(host::ContentSizeFitter::FitMode::PreferredSize);
  label.contentSizeFitter = fitter;
  auto* group = root.AddComponent<host::CanvasGroup>();
  auto* drag = root.AddComponent<DTDragComponent>();
  drag->canvasGroup = group;
  label.dragComponent = drag;
  auto* button = root.AddComponent<host::Button>();
  button->SetTransition(host::Selectable::Transition::None);
  button->SetTargetGraphic(sizing);
  label.pressArea = button;
  auto* backgrounds = root.AddComponent<DTBackgroundType>();
  DTPrefabs::AddKindBackgrounds(*backgrounds);
  label.backgroundTypes = backgrounds;

  // The visible parts hang under one holder, apart from the root with its sizing text and button.
  // The images and the word below switch off raycasts so that the pointer reaches the sizing text
  // instead.
  host::GameObject* graphics = Child("Graphics", root);
  label.graphicHolder = graphics->transform();
  auto* background = Child("Background", *graphics)->AddComponent<host::Image>();
  background->SetRaycastTarget(false);
  label.backgroundImage = background;
  host::GameObject* selected = Child("Selected", *graphics);
  auto* selectedFrame = selected->AddComponent<host::Image>();
  selectedFrame->SetSprite(std::string("art/ui/slot_selected.svg"));
  selectedFrame->SetRaycastTarget(false);
  selected->SetActive(false);
  label.selectedImage = selected;
  host::GameObject* preselected = Child("PreSelected", *graphics);
  auto* preselectedFrame = preselected->AddComponent<host::Image>();
  preselectedFrame->SetSprite(std::string("art/ui/slot_preselected.svg"));
  preselectedFrame->SetRaycastTarget(false);
  preselected->SetActive(false);
  label.preSelectedImage = preselected;
  host::Label* word = AddText(*Child("SolutionText", *graphics), Theme::Current().ink, host::TextAnchor::MiddleCenter);
  word->SetRaycastTarget(false);
  label.solutionText = word;
  // The theme is read while the label is being built, so these colours are the ones current at
  // that moment.
  label.selectedTextColor = Theme::Current().selectedInk;
  label.selectedImageBackgroundColor = Theme::Current().selectedPaper;

  host::GameObject* hover = Child("HoverOver", *graphics);
  hover->SetActive(false);
  label.hoverOverImageRoot = hover;
  host::GameObject* icon = host::GameObject::Create("Icon", hover);
  // Anchored at the top centre with its pivot at the bottom centre, the icon stands on the slot's
  // top edge instead of covering the word. It gets no sprite here; the label receives the two
  // candidates below.
  icon->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  icon->transform()->SetPivot({0.5f, 0});
  auto* iconImage = icon->AddComponent<host::Image>();
  iconImage->SetRaycastTarget(false);
  label.hoverOverReplaceIcon = iconImage;
  label.hoverOverNewSprite = host::SpriteLoader::Get("art/ui/hover_place.svg");
  label.hoverOverReplaceSprite = host::SpriteLoader::Get("art/ui/hover_replace.svg");
}

void BuildTextLine(host::GameObject& root, bool lineBreak) {
  root.SetName(lineBreak ? DTPrefabs::LINE_BREAK : DTPrefabs::TEXT_LINE);
  // The width of 0 is a placeholder: in a panel from CreatePanel the vertical layout sets the
  // width but leaves this height alone.
  root.transform()->SetSizeDelta({0, lineBreak ? DTPrefabs::LINE_BREAK_HEIGHT : DTPrefabs::LINE_HEIGHT});
  auto* line = root.AddComponent<DTTextLine>();
  line->isLineBreak = lineBreak;
  auto* layout = root.AddComponent<DTHorizontalLayoutGroup>();
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  // A line break holds no words, so its templates stay unset. Asking for the templates here cannot
  // recurse, as none of these four prefabs builds a line.
  if (!lineBreak) {
    line->textTemplate = DTPrefabs::Text();
    line->hintTemplate = DTPrefabs::Hint();
    line->imageTemplate = DTPrefabs::Image();
    line->dropInLabelTemplate = DTPrefabs::Label();
  }
}

}  // namespace

// The state is appended after an underscore, or left out with its underscore when empty: "noun"
// with "filled" gives "art/ui/slot_noun_filled.svg", "noun" with "" gives "art/ui/slot_noun.svg".
// The state must not be null, since its first character is read.
std::string DTPrefabs::SlotPicture(const std::string& kind, const char* state) {
  return "art/ui/slot_" + kind + (state[0] != '\0' ? std::string("_") + state : std::string()) + ".svg";
}

// Appends without clearing, so a second call on the same component would double the entries.
void DTPrefabs::AddKindBackgrounds(DTBackgroundType& backgrounds) {
  // The first entry is the fallback for a kind without one of its own.
  backgrounds.backgroundTypeData.push_back(LabelBackgroundData{HintTypes::None, host::SpriteLoader::Get(SlotPicture("none", "")),
                                                               host::SpriteLoader::Get(SlotPicture("none", "collected")),
                                                               host::SpriteLoader::Get(SlotPicture("none", "filled"))});
  // Both lists are filled in table order, but the fallback above goes into backgroundTypeData
  // alone. Starting from empty lists, entry i of backgroundTypes thus matches entry i + 1 of
  // backgroundTypeData, and None has no placeholder.
  for (const Kind& kind : KINDS) {
    backgrounds.backgroundTypes.push_back(BackgroundTypeDefinition{
        kind.type, host::SpriteLoader::Get(SlotPicture(kind.name, "")),
        host::SpriteLoader::Get(SlotPicture(kind.name, "collected")),
        host::SpriteLoader::Get(SlotPicture(kind.name, "filled")), kind.placeholder});
    backgrounds.backgroundTypeData.push_back(LabelBackgroundData{
        kind.type, host::SpriteLoader::Get(SlotPicture(kind.name, "")),
        host::SpriteLoader::Get(SlotPicture(kind.name, "collected")),
        host::SpriteLoader::Get(SlotPicture(kind.name, "filled"))});
  }
}

host::Prefab DTPrefabs::TextLine() {
  return host::Prefab(TEXT_LINE, [](host::GameObject& root) { BuildTextLine(root, false); });
}

host::Prefab DTPrefabs::LineBreak() {
  return host::Prefab(LINE_BREAK, [](host::GameObject& root) { BuildTextLine(root, true); });
}

host::Prefab DTPrefabs::Text() {
  return host::Prefab(TEXT, [](host::GameObject& root) {
    root.SetName(TEXT);
    root.transform()->SetSizeDelta({10, LINE_HEIGHT});
    // The word's own component first: a panel looking for it (every word, every rebuild)
    // finds it before the label.
    auto* word = root.AddComponent<DTText>();
    host::Label* label = AddText(root, Theme::Current().ink, host::TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    // DTText reaches its label through this field alone; while it is unset, SetText does nothing
    // and the measured width lacks the text.
    word->text = label;
  });
}

host::Prefab DTPrefabs::Hint() {
  return host::Prefab(HINT, [](host::GameObject& root) {
    root.SetName(HINT);
    root.transform()->SetSizeDelta({10, LINE_HEIGHT});
    host::Label* label = AddText(root, Theme::Current().hintWord, host::TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    auto* hint = root.AddComponent<DTTextHint>();
    hint->text = label;
    // The starting look is that of an uncollected word: dotted line shown, collected line hidden.
    // DTTextHint::SetCollected swaps the two later.
    hint->notCollectedGraphic = Underline("NotCollected", root, "art/ui/hint_dotted.svg", 3)->gameObject();
    host::GameObject* collected = Underline("Collected", root, "art/ui/hint_collected.svg", 2)->gameObject();
    collected->SetActive(false);
    hint->collectedGraphic = collected;
    host::GameObject* touch = Child("TouchArea", root);
    // The clear image gives the button an area over the whole word without drawing anything. It
    // sits on its own child because SetCollected deactivates that object, which ends the presses
    // but leaves the word visible.
    touch->AddComponent<host::Image>()->SetColor(host::Color::Clear());
    auto* button = touch->AddComponent<host::Button>();
    button->SetTransition(host::Selectable::Transition::None);
    // DTTextHint::Awake attaches OnPress to the button it finds in this field, so the field has to
    // be filled before Awake runs.
    hint->touchArea = button;
    host::GameObject* effect = Child("CollectedEffect", root);
    auto* burst = effect->AddComponent<host::Image>();
    burst->SetSprite(std::string("art/ui/hint_burst.svg"));
    burst->SetRaycastTarget(false);
    // Hidden until DTTextHint::OnPress activates it; a delayed call hides it again after
    // COLLECTED_EFFECT_SECONDS.
    effect->SetActive(false);
    hint->collectedAnimation = effect;
  });
}

host::Prefab DTPrefabs::Image() {
  return host::Prefab(IMAGE, [](host::GameObject& root) {
    root.SetName(IMAGE);
    root.transform()->SetSizeDelta({IMAGE_SIZE, IMAGE_SIZE});
    auto* picture = root.AddComponent<host::Image>();
    // The rect is square, so a picture of another shape is fitted inside it: one twice as wide as
    // high shows at 36 x 18.
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // The line sizes its children by their layout width: a picture keeps the width of its rect.
    auto* element = root.AddComponent<host::LayoutElement>();
    element->SetPreferredWidth(IMAGE_SIZE);
    // A minimum equal to the preferred width keeps a crowded line from squeezing the picture.
    element->SetMinWidth(IMAGE_SIZE);
    root.AddComponent<DTImage>()->image = picture;
  });
}

host::Prefab DTPrefabs::Label() {
  return host::Prefab(LABEL, [](host::GameObject& root) {
    auto* label = root.AddComponent<DTDropinLabel>();
    BuildLabel(root, *label);
  });
}

host::Prefab DTPrefabs::HintSelectionLabel() {
  return host::Prefab(HINT_SELECTION_LABEL, [](host::GameObject& root) {
    auto* label = root.AddComponent<DTDropInLabelHintSelection>();
    BuildLabel(root, *label);
  });
}

void DTPrefabs::RegisterAll() {
  for (const host::Prefab& p : {TextLine(), LineBreak(), Text(), Hint(), Image(), Label(), HintSelectionLabel()}) {
    // A name that is already registered keeps its prefab, which makes repeated calls harmless. The
    // lambda captures p by value because the list's temporaries are gone after the loop, while the
    // registered function lives on.
    if (host::Prefab::Find(p.name()) == nullptr) host::Prefab::Register(p.name(), [p](host::GameObject& root) { p.Build(root); });
  }
}

DTPanel* DTPrefabs::CreatePanel(host::GameObject* parent, host::Vec2 size, bool localized, const std::string& name) {
  host::GameObject* go = host::GameObject::Create(name, parent);
  go->transform()->SetSizeDelta(size);
  auto* layout = go->AddComponent<DTVerticalLayoutGroup>();
  // Lines are stretched to the panel's width but keep their own heights: two text lines with a
  // break between them take 40 + 16 + 40 = 96, plus any spacing and padding.
  layout->SetChildControlWidth(true);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandHeight(false);
  // The choice matters to the hint words: DTTextHint looks up text keys and takes over the panel's
  // id only when its panel is a DTLocalizedPanel.
  DTPanel* panel = localized ? go->AddComponent<DTLocalizedPanel>() : go->AddComponent<DTPanel>();
  panel->textLineTemplate = TextLine();
  panel->lineBreakTemplate = LineBreak();
  return panel;
}

}  // namespace game
