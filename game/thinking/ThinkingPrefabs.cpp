/*
 * Builds the puzzle cards and the words, blanks and text lines on them, with sizes and colours
 * from the current theme. CreatePostcard instantiates a prefab whose build function,
 * BuildPostcard, adds the element, its help and its header, and then lets one body function per
 * kind fill the middle. A body either gives the element a text panel, whose lines make their words
 * from the templates here, or adds loose blanks to its list in the order of the spec. Objects are
 * drawn in the order they are created, so backgrounds come first.
 */
#include "game/thinking/ThinkingPrefabs.h"

#include <algorithm>

#include "game/core/Theme.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DTTextLine.h"
#include "game/thinking/CardMiniGame.h"
#include "game/thinking/MistakeCheckIcon.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using PostcardType = ThinkingElement::PostcardType;

// Asked anew at each use instead of being kept, so a card built after a change of theme or text
// size gets the new values.
const Theme& Look() { return Theme::Current(); }
host::Color Faded(host::Color c, float alpha) { return host::Color{c.r, c.g, c.b, alpha}; }

constexpr float RIBBON_HEIGHT = 6;
constexpr float MARGIN = 48;
constexpr float TITLE_HEIGHT = 60;
constexpr float MARK_SIZE = 36;

// The postcard's text sizes follow the theme's (a larger text setting makes them larger too).
int TextSize() { return Look().textSize + 6; }
int TitleSize() { return Look().titleSize - 2; }
int StatusSize() { return Look().textSize + 4; }
int CaptionSize() { return Look().smallTextSize + 1; }
// A word or a blank of the text, and a line of it with room above its words for a blank's mark.
float WordHeight() { return static_cast<float>(TextSize()) * 1.37f; }
float LineHeight() { return WordHeight() + 20; }

host::GameObject* Node(const char* name, host::GameObject& parent) {
  return host::GameObject::Create(name, &parent);
}

// An object filling its parent, less the insets (left, bottom, right, top).
host::GameObject* Filling(const char* name, host::GameObject& parent, float left = 0, float bottom = 0, float right = 0,
                          float top = 0) {
  host::GameObject* go = Node(name, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors({0, 0}, {1, 1});
  t->SetOffsetMin({left, bottom});
  // Offsets count right and up as positive, so the right and top insets change sign. A negative
  // inset makes the object larger than its parent: the mistake frame passes -3 four times and
  // reaches 3 beyond each edge.
  t->SetOffsetMax({-right, -top});
  return go;
}

// An object of `size` whose pivot sits at `position` from the parent's anchor point `anchor`.
host::GameObject* Placed(const char* name, host::GameObject& parent, host::Vec2 anchor, host::Vec2 pivot,
                         host::Vec2 position, host::Vec2 size) {
  host::GameObject* go = Node(name, parent);
  host::RectTransform* t = go->transform();
  // With both anchors on the same point the size delta is the object's full size, and a change of
  // the parent's size moves it but does not stretch it.
  t->SetAnchors(anchor, anchor);
  t->SetPivot(pivot);
  t->SetAnchoredPosition(position);
  t->SetSizeDelta(size);
  return go;
}

// Pictures ignore presses unless asked, so that decoration lying over the card does not catch what
// is meant for a blank, the paper or a button. Without a sprite the result is a plain area of
// colour, which is how the rules are drawn.
host::Image* Picture(host::GameObject& go, host::Color colour, const std::string& sprite = {}, bool raycast = false) {
  auto* image = go.AddComponent<host::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(colour);
  image->SetRaycastTarget(raycast);
  return image;
}

host::Label* Text(host::GameObject& go, host::Font::Family family, int size, host::Color colour, host::TextAnchor alignment,
                  host::Label::FontStyle style = host::Label::FontStyle::Normal) {
  auto* label = go.AddComponent<host::Label>();
  label->SetFont(family);
  label->SetFontSize(size);
  label->SetFontStyle(style);
  label->SetColor(colour);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

// Shows the entry in the current language, again after every language change.
void Localized(host::Label& label, const LocalizedString& text) {
  // An entry that is not set leaves the label as it is and asks for no text.
  if (text.IsEmpty()) return;
  // The text can arrive later, and again after that, when the label may no longer exist. The
  // callback therefore holds a Ref and looks the label up each time, not a plain pointer.
  host::Ref<host::Label> target(&label);
  DTCollaborators::GetTextAsync(text.table, text.key, label.Id(), [target](const std::string& shown) {
    if (host::Label* l = target.Get()) l->SetText(shown);
  });
}

void Rule(const char* name, host::GameObject& parent, host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 offsetMin,
          host::Vec2 offsetMax, host::Color colour) {
  host::GameObject* go = Node(name, parent);
  go->transform()->SetAnchors(anchorMin, anchorMax);
  go->transform()->SetOffsetMin(offsetMin);
  go->transform()->SetOffsetMax(offsetMax);
  Picture(*go, colour);
}

// Has to run after the blank's own labels are made, so that both pictures come last among its
// children and lie over the word.
void AddMarks(host::GameObject& root) {
  // The frame lies over the slot; the icon sits on its upper right corner.
  host::GameObject* frame = Filling("MistakeFrame", root, -3, -3, -3, -3);
  host::Image* frameImage = Picture(*frame, host::Color::White(), ThinkingPrefabs::FRAME_WRONG);
  host::GameObject* icon = Placed("MistakeIcon", root, {1, 1}, {0.5f, 0.5f}, {-4, 2}, {MARK_SIZE, MARK_SIZE});
  host::Image* iconImage = Picture(*icon, host::Color::White(), ThinkingPrefabs::MARK_WRONG);
  auto* marker = root.AddComponent<MistakeCheckIcon>();
  marker->icon = iconImage;
  marker->frame = frameImage;
}

// A loose blank of the card, `width` characters wide whatever it holds.
DTDropinLabel* LooseBlank(host::GameObject& parent, int index, const PostcardSpec::Blank& spec, host::Vec2 anchor,
                          host::Vec2 pivot, host::Vec2 position, int width) {
  host::GameObject* go = host::Instantiate(ThinkingPrefabs::Blank(), &parent);
  go->SetName("Blank" + std::to_string(index));
  host::RectTransform* t = go->transform();
  t->SetAnchors(anchor, anchor);
  t->SetPivot(pivot);
  t->SetAnchoredPosition(position);
  auto* blank = go->GetComponent<DTDropinLabel>();
  blank->contextType = DTDropinLabel::ContTextType::ThinkingPanel;
  blank->UseDefaultSize = true;
  // The width comes from a row of underscores in the sizing text: a width of 9 gives nine of them.
  // A long or short answer therefore does not change the slot, and its size gives no hint of the
  // word.
  blank->defaultSizeLabel = std::string(static_cast<std::size_t>(width), '_');
  if (host::Label* sizing = blank->text.Get()) sizing->SetText(blank->defaultSizeLabel);
  // An empty id or key in the spec leaves the value the prefab came with.
  if (!spec.puzzleId.empty()) blank->puzzelId = spec.puzzleId;
  if (!spec.preFilledTextKey.empty()) blank->preFilledTextKey = spec.preFilledTextKey;
  return blank;
}

// The position is the caption's upper left corner, measured from the top left of the parent, so y
// is negative going down. The text sits at the bottom of its 36 units, close to what it describes.
host::Label* Caption(host::GameObject& parent, const std::string& name, const LocalizedString& text, host::Vec2 position,
                     float width) {
  host::GameObject* go = Placed(name.c_str(), parent, {0, 1}, {0, 1}, position, {width, 36});
  host::Label* label = Text(*go, Look().uiFont, CaptionSize(), Look().inkMuted, host::TextAnchor::LowerLeft);
  Localized(*label, text);
  return label;
}

// ---------------------------------------------------------------- the bodies of the kinds

constexpr float BODY_TOP = ThinkingPrefabs::HEADER_HEIGHT + RIBBON_HEIGHT + 40 + TITLE_HEIGHT;
// BODY_TOP comes to the header height plus 106. The title ends at the header height plus 84 and
// the rule under it at plus 96, so the body starts 10 below the rule. A change to the title's
// placement in BuildPostcard has to be carried over here.
constexpr float BODY_BOTTOM = 40;
constexpr float BODY_WIDTH = ThinkingPrefabs::CARD_WIDTH - 2 * MARGIN;
// The width and height must match what the Body object gets from its insets in BuildPostcard,
// since the body functions calculate with these constants and do not ask the transform.
constexpr float BODY_HEIGHT = ThinkingPrefabs::CARD_HEIGHT - BODY_TOP - BODY_BOTTOM;

void TextBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element, float width, host::Vec2 at) {
  // `at.y` is zero or negative, so the panel loses in height what it is moved down: at -52 it is
  // 52 shorter and still ends at the bottom of the body.
  DTPanel* panel = DTPrefabs::CreatePanel(&body, {width, BODY_HEIGHT + at.y}, true, "Text");
  host::RectTransform* t = panel->transform();
  t->SetAnchors({0, 1}, {0, 1});
  t->SetPivot({0, 1});
  t->SetAnchoredPosition(at);
  // Without this template the panel would make its lines, and through them its words and blanks,
  // from other templates than the ones at the postcard's size.
  panel->textLineTemplate = ThinkingPrefabs::TextLine();
  panel->contextType = DTPanel::ContextType::ThinkingElement;
  // The cast is not checked at run time. It holds only as long as CreatePanel, called with these
  // arguments, makes a DTLocalizedPanel.
  auto* localized = static_cast<DTLocalizedPanel*>(panel);
  localized->textKey = spec.text.key;
  localized->stringTable = spec.text.table;
  element.dtPanel = panel;
}

void StoryBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element) {
  TextBody(body, spec, element, ThinkingPrefabs::TextPanelWidth(PostcardType::StoryPostcard), {0, -4});
  // The text panel is 840 wide from the body's left edge, so this line at 888 stands 48 to the
  // right of it. Widening the panel in TextPanelWidth means moving the line too.
  Rule("Divider", body, {0, 0}, {0, 1}, {888, 12}, {890, -6}, Faded(Look().paperEdge, 0.55f));
  Picture(*Placed("Stamp", body, {1, 1}, {1, 1}, {-6, -6}, {150, 180}), host::Color::White(), "art/thinking/stamp.svg");
  // Created after the stamp and placed to overlap its lower left part, so the postmark is drawn
  // across it.
  host::GameObject* postmark = Placed("Postmark", body, {1, 1}, {1, 1}, {-104, -112}, {230, 115});
  postmark->transform()->SetLocalRotation(-10);
  Picture(*postmark, host::Color::White(), "art/thinking/postmark.svg");
  for (int i = 0; i < 3; ++i) {
    const float y = -300.0f - 72 * i;
    const std::string name = "Address" + std::to_string(i);
    host::GameObject* line = Placed(name.c_str(), body, {1, 1}, {1, 1}, {-6, y}, {350, 2});
    Picture(*line, Faded(Look().inkMuted, 0.6f));
    // The three rules are drawn whatever the spec holds: with one address line the other two stay
    // empty, and a fourth entry is not shown.
    if (static_cast<std::size_t>(i) >= spec.address.size()) continue;
    // Written by hand, in the ink of the text, on its rule.
    host::GameObject* written = Placed((name + "Text").c_str(), body, {1, 1}, {1, 0}, {-16, y + 4}, {330, 50});
    Localized(*Text(*written, Look().textFont, CaptionSize() + 5, Look().ink, host::TextAnchor::LowerLeft,
                    host::Label::FontStyle::Italic),
              spec.address[static_cast<std::size_t>(i)]);
  }
}

void OtherBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element) {
  // A note pinned to the card: a slightly darker sheet under the text.
  host::GameObject* note = Placed("Note", body, {0, 1}, {0, 1}, {70, -10}, {BODY_WIDTH - 140, BODY_HEIGHT - 60});
  Picture(*Placed("NoteShadow", *note, {0.5f, 0.5f}, {0.5f, 0.5f}, {6, -8}, {BODY_WIDTH - 140, BODY_HEIGHT - 60}),
          Faded(Look().dimmer, 0.14f));
  // The note object has no picture of its own. Shadow and sheet are both its children, in this
  // order, because a picture on the note itself would be drawn beneath the shadow.
  Picture(*Filling("Sheet", *note), host::Color{0.96f, 0.93f, 0.84f, 1});
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Rule" + std::to_string(i);
    // Each rule is 2 high and 66 below the one before: the first lies between 124 and 126 under
    // the note's top, the fifth between 388 and 390.
    Rule(name.c_str(), *note, {0, 1}, {1, 1}, {36, -126.0f - 66 * i}, {-36, -124.0f - 66 * i},
         host::Color{0.55f, 0.62f, 0.75f, 0.35f});
  }
  Picture(*Placed("Pin", *note, {0.5f, 1}, {0.5f, 0.5f}, {0, -6}, {52, 52}), host::Color::White(), "art/thinking/pin.svg");
  // Starts 40 inside the note's left edge at 70. The width of BODY_WIDTH - 220 leaves the same 40
  // on the right.
  TextBody(body, spec, element, ThinkingPrefabs::TextPanelWidth(PostcardType::OtherPostcard), {110, -52});
}

void IdentityBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element) {
  Picture(*Placed("Portrait", body, {0, 1}, {0, 1}, {12, -4}, {290, 362}), host::Color::White(), spec.portrait);
  for (std::size_t i = 0; i < spec.blanks.size(); ++i) {
    const float y = -20.0f - 138.0f * static_cast<float>(i);
    Caption(body, "Caption" + std::to_string(i), spec.blanks[i].caption, {380, y}, 600);
    // A row takes 138: the first caption runs from 20 to 56 below the top and its blank starts at
    // 66, the second caption at 158. The blanks enter the element's list in the order of the spec.
    element.dropInLabels.push_back(
        LooseBlank(body, static_cast<int>(i), spec.blanks[i], {0, 1}, {0, 1}, {380, y - 46},
                   ThinkingPrefabs::LooseBlankCharacters(spec.kind)));
  }
}

void ListBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element) {
  Caption(body, "Caption", spec.caption, {0, -4}, BODY_WIDTH);
  // Rounds up, so the left column gets the extra blank: five blanks make three rows, with 0 to 2
  // on the left and 3 and 4 on the right, starting again from the top row.
  const std::size_t rows = (spec.blanks.size() + 1) / 2;
  for (std::size_t i = 0; i < spec.blanks.size(); ++i) {
    const float x = 50.0f + (i < rows ? 0.0f : 620.0f);
    const float y = -84.0f - 104.0f * static_cast<float>(i < rows ? i : i - rows);
    const std::string bullet = "Bullet" + std::to_string(i);
    // Centred on half the height of a word, 26 left of the blank. The square of 14 turned by 45
    // degrees shows as a diamond.
    host::GameObject* mark = Placed(bullet.c_str(), body, {0, 1}, {0.5f, 0.5f}, {x - 26, y - WordHeight() / 2},
                                    {14, 14});
    mark->transform()->SetLocalRotation(45);
    Picture(*mark, Look().paperEdge);
    element.dropInLabels.push_back(LooseBlank(body, static_cast<int>(i), spec.blanks[i], {0, 1}, {0, 1}, {x, y},
                                              ThinkingPrefabs::LooseBlankCharacters(spec.kind)));
  }
}

void CardsBody(host::GameObject& body, const PostcardSpec& spec, ThinkingElement& element, bool numbered) {
  Caption(body, "Caption", spec.caption, {0, -4}, BODY_WIDTH);
  const int count = static_cast<int>(spec.blanks.size());
  const float cardWidth = 236, cardHeight = 318, gap = 40;
  // Three cards take 3 * 236 + 2 * 40 = 788, and the row is centred in the body with 276 from one
  // card's centre to the next. The max keeps an empty row at 0 instead of -40.
  const float rowWidth = count * cardWidth + std::max(0, count - 1) * gap;
  auto centreOf = [&](int i) { return (BODY_WIDTH - rowWidth) / 2 + cardWidth / 2 + i * (cardWidth + gap); };
  std::vector<host::Image*> faces;
  for (int i = 0; i < count; ++i) {
    const std::string card = "Card" + std::to_string(i);
    host::GameObject* back = Placed(card.c_str(), body, {0, 1}, {0.5f, 1}, {centreOf(i), -96}, {cardWidth, cardHeight});
    Picture(*back, host::Color::White(), "art/thinking/card.svg");
    if (spec.cardGame) {
      // The card's picture fills the upper part of the card; the word stays readable under it.
      host::GameObject* face = Placed("Face", *back, {0.5f, 1}, {0.5f, 1}, {-4, -18}, {192, 150});
      faces.push_back(Picture(*face, host::Color::White()));
    }
    if (numbered) {
      const bool low = spec.cardGame.has_value();  // under the word when the picture takes the top
      host::GameObject* number = Placed("Number", *back, {0.5f, low ? 0.0f : 1.0f}, {0.5f, low ? 0.0f : 1.0f},
                                        {-4, low ? 22.0f : -44.0f}, {90, 60});
      Text(*number, Look().textFont, TitleSize() + 4, Look().inkMuted, host::TextAnchor::MiddleCenter, host::Label::FontStyle::Bold)
          ->SetText(std::to_string(i + 1));
    }
  }
  // The blanks go over the cards (drawn after all of them).
  for (int i = 0; i < count; ++i) {
    // The blank's centre lies 0.6 * 318 = 190.8 below the card's top, while the picture of a card
    // game ends at 168, which keeps the word clear of it. The blanks belong to the body and not to
    // the cards, so a later card cannot cover them.
    element.dropInLabels.push_back(LooseBlank(body, i, spec.blanks[static_cast<std::size_t>(i)], {0, 1}, {0.5f, 0.5f},
                                              {centreOf(i), -96 - cardHeight * 0.6f},
                                              ThinkingPrefabs::LooseBlankCharacters(spec.kind)));
  }
  if (!spec.cardGame) return;

  // The card game keeps each card's picture in step with its word.
  const CardGameSetupData& cards = *spec.cardGame;
  auto* game = body.AddComponent<CardMiniGame>();
  game->thinkingElement = &element;
  // The value passes from one enum to the other by its number, so the two must give the same
  // number to the same kind of game.
  game->cardGameType = static_cast<CardMiniGame::CardGameType>(static_cast<int>(cards.cardGameType));
  game->cardTextKeys = cards.cardTextKeys;
  auto load = [](const std::vector<std::string>& paths) {
    std::vector<host::SpritePtr> sprites;
    for (const std::string& path : paths) sprites.push_back(host::SpriteLoader::Get(path));
    return sprites;
  };
  // When the spec has only pictures per language, the first of those sets serves as the default,
  // so a language without a set of its own still has pictures. With neither, the list is empty.
  game->localizedCardsSpritesData.defaultSprites =
      load(cards.cardPictures.empty() && !cards.localizedCardPictures.empty() ? cards.localizedCardPictures.front().pictures
                                                                               : cards.cardPictures);
  for (const CardPicturesSetupData& set : cards.localizedCardPictures) {
    game->localizedCardsSpritesData.localizedSprites.push_back(ImageArray{set.locale, load(set.pictures)});
  }
  game->emptyCardBackground =
      host::SpriteLoader::Get(cards.emptyCardPicture.empty() ? ThinkingPrefabs::EMPTY_CARD : cards.emptyCardPicture);
  for (int i = 0; i < count; ++i) {
    CardMiniGame::GameCard slot;
    // Blank, face and card are paired by index. That relies on this body being the first to add to
    // the element's blanks, and on each card having got a face, which is the case whenever there
    // is a card game.
    slot.dropInLabel = element.dropInLabels[static_cast<std::size_t>(i)];
    slot.image = faces[static_cast<std::size_t>(i)];
    // Each card starts with the empty picture, until the game shows the one for its word.
    faces[static_cast<std::size_t>(i)]->SetSprite(game->emptyCardBackground);
    game->cardSlots.push_back(std::move(slot));
  }
  // Its words and pictures came after it woke.
  game->InitialiseCardSpritesArray();
}

// ---------------------------------------------------------------- the card

void BuildPostcard(host::GameObject& root, const PostcardSpec& spec) {
  root.SetName(spec.name);
  host::RectTransform* t = root.transform();
  t->SetSizeDelta({ThinkingPrefabs::CARD_WIDTH, ThinkingPrefabs::CARD_HEIGHT});

  auto* element = root.AddComponent<ThinkingElement>();
  element->thinkingElementName = spec.name;
  element->thinkingElementType = spec.kind;
  element->_isRequiredForSolution = spec.requiredForSolution;
  element->_isDisocvered = spec.discovered;
  element->_isAllPuzzlesPreFilled = spec.allPuzzlesPreFilled;
  element->_isIdentityPanelException = spec.identityPanelException;
  element->animator = root.AddComponent<host::Animator>();
  // Made before the header and the help button, since both are connected to it further down.
  auto* help = root.AddComponent<ThinkingElementHelp>();
  help->markerSpriteCorrect = host::SpriteLoader::Get(ThinkingPrefabs::MARK_RIGHT);
  help->markerSpriteIncorrect = host::SpriteLoader::Get(ThinkingPrefabs::MARK_WRONG);
  help->frameSpriteCorrect = host::SpriteLoader::Get(ThinkingPrefabs::FRAME_RIGHT);
  help->frameSpriteIncorrect = host::SpriteLoader::Get(ThinkingPrefabs::FRAME_WRONG);
  help->mistakeCheckIconEmpty = host::SpriteLoader::Get(ThinkingPrefabs::CHECK_EMPTY);
  help->mistakeCheckIconFilled = host::SpriteLoader::Get(ThinkingPrefabs::CHECK_FILLED);

  // The insets of opposite sides cancel out: the shadow keeps the card's size and is moved 12 to
  // the right and 14 down.
  Picture(*Filling("Shadow", root, 12, -14, -12, 14), Faded(Look().dimmer, 0.34f));
  Picture(*Filling("Paper", root), Look().paper, {}, true);  // takes the presses that miss every blank
  const host::Color rule = Faded(Look().paperEdge, 0.7f);
  host::GameObject* border = Filling("Border", root, 16, 16, 16, 16);
  // Only three sides are drawn, as the header band covers the top edge.
  Rule("Left", *border, {0, 0}, {0, 1}, {0, 0}, {2, 0}, rule);
  Rule("Right", *border, {1, 0}, {1, 1}, {-2, 0}, {0, 0}, rule);
  Rule("Bottom", *border, {0, 0}, {1, 0}, {0, 0}, {0, 2}, rule);

  // The header: the status sentence on a dark band, the ribbon under it in the sentence's colour.
  host::GameObject* band = Node("Header", root);
  band->transform()->SetAnchors({0, 1}, {1, 1});
  band->transform()->SetPivot({0.5f, 1});
  // The band is anchored to both upper corners, so a width of 0 means exactly as wide as the card.
  band->transform()->SetSizeDelta({0, ThinkingPrefabs::HEADER_HEIGHT});
  Picture(*band, Look().leather);
  auto* header = band->AddComponent<ThinkingElementHeader>();
  header->headerMessageStyle = spec.headerStyle;
  // The sentence sits on the dark band: its colours are the ones the theme has for leather.
  header->panelColourDefault = Look().inkOnDark;
  header->panelColourSolved = Look().badgeComplete;
  header->panelColourError = Look().alertOnDark;
  header->panelColourNearly = Look().badgeProgress;
  header->thinkingElementHelp = help;
  // The 240 on the right keep the sentence clear of the help button and the dots beside it. The
  // button's left edge is 98 from the card's edge, and the fourth dot ends at 98 + 26 + 90 + 11 =
  // 225. A fifth would reach 255 and run into the text.
  header->headerText = Text(*Filling("Text", *band, 40, 0, 240, 0), Look().textFont, StatusSize(), Look().inkOnDark,
                            host::TextAnchor::MiddleLeft, host::Label::FontStyle::Italic);
  // Until the element's first check the band says what an untouched card is: empty.
  header->headerText->SetText(DTCollaborators::GetText(std::string(ThinkingElementHeader::stringTable),
                                                       ThinkingElementHeader::StringSetFor(spec.headerStyle).emptySlots));
  host::GameObject* ribbon = Node("Ribbon", *band);
  ribbon->transform()->SetAnchors({0, 0}, {1, 0});
  // Anchored to the band's lower edge with the pivot at its own top, so the ribbon hangs below the
  // band and takes nothing from its height.
  ribbon->transform()->SetPivot({0.5f, 1});
  ribbon->transform()->SetSizeDelta({0, RIBBON_HEIGHT});
  header->frameColourTargets.push_back(Picture(*ribbon, Look().inkOnDark));
  element->headerController = header;

  const float titleTop = ThinkingPrefabs::HEADER_HEIGHT + RIBBON_HEIGHT + 18;
  host::GameObject* title = Node("Title", root);
  title->transform()->SetAnchors({0, 1}, {1, 1});
  title->transform()->SetPivot({0.5f, 1});
  // Both anchors lie on the card's top edge, so the offsets are distances down from it: the title
  // runs from the header height plus 24 to the header height plus 84.
  title->transform()->SetOffsetMin({MARGIN, -(titleTop + TITLE_HEIGHT)});
  title->transform()->SetOffsetMax({-MARGIN, -titleTop});
  Localized(*Text(*title, Look().textFont, TitleSize(), Look().ink, host::TextAnchor::MiddleLeft, host::Label::FontStyle::Bold),
            spec.title);
  Rule("TitleRule", root, {0, 1}, {1, 1}, {MARGIN, -(titleTop + TITLE_HEIGHT + 12)}, {-MARGIN, -(titleTop + TITLE_HEIGHT + 10)},
       rule);

  host::GameObject* body = Filling("Body", root, MARGIN, BODY_BOTTOM, MARGIN, BODY_TOP);
  // The two text kinds set the element's dtPanel, the other four fill dropInLabels. There is no
  // default, so a new kind gets a card with an empty body until it has a case here.
  switch (spec.kind) {
    case PostcardType::StoryPostcard: StoryBody(*body, spec, *element); break;
    case PostcardType::OtherPostcard: OtherBody(*body, spec, *element); break;
    case PostcardType::IdentityPostcard: IdentityBody(*body, spec, *element); break;
    case PostcardType::LabelsWithFlexibleOrder: ListBody(*body, spec, *element); break;
    case PostcardType::CardGame: CardsBody(*body, spec, *element, false); break;
    case PostcardType::CardGame_JustOrder: CardsBody(*body, spec, *element, true); break;
  }

  // The help button on the band's right end, the mistake checks left beside it; both hidden
  // until the sentence reports errors.
  host::GameObject* button = Placed("HelpButton", root, {1, 1}, {0.5f, 0.5f}, {-64, -ThinkingPrefabs::HEADER_HEIGHT / 2},
                                    {68, 68});
  // Unlike the decoration, the seal has to take presses, as it is what the button is pressed by.
  host::Image* seal = Picture(*button, host::Color::White(), "art/thinking/help_seal.svg", true);
  auto* press = button->AddComponent<host::Button>();
  press->SetTransition(host::Selectable::Transition::None);
  press->SetTargetGraphic(seal);
  press->onClick.Add(host::Delegate<void()>(help, &ThinkingElementHelp::OnHelpButtonPress));
  Text(*Filling("Mark", *button, 0, 3, 0, 0), Look().textFont, TitleSize() - 4, Look().inkOnDark, host::TextAnchor::MiddleCenter,
       host::Label::FontStyle::Bold)
      ->SetText("?");
  // The dots are children of the button, so they are hidden and shown with it. They run to the
  // left from its edge, with centres at 26, 56, 86 and so on, and dot 0 is the nearest.
  for (int i = 0; i < help->maximumMistakeChecks; ++i) {
    const std::string name = "Check" + std::to_string(i);
    host::GameObject* dot = Placed(name.c_str(), *button, {0, 0.5f}, {0.5f, 0.5f}, {-26.0f - 30.0f * i, 0}, {22, 22});
    help->mistakeChecksAvailableIcons.push_back(Picture(*dot, host::Color::White(), ThinkingPrefabs::CHECK_FILLED));
  }
  help->helpButton = button;
}

// The dynamic text engine's word, at the postcard's size.
void Resize(host::GameObject& root, DTText& word) {
  // Sets the height alone and keeps the width the prefab came with.
  root.transform()->SetSizeDelta({root.transform()->sizeDelta().x, WordHeight()});
  word.SetTextSize(TextSize());
}

}  // namespace

int ThinkingPrefabs::WordTextSize() { return TextSize(); }
// Has to stay larger than the word size: the difference is the paper left and right of a placed
// word.
int ThinkingPrefabs::BlankSizingTextSize() { return TextSize() + 5; }

float ThinkingPrefabs::TextPanelWidth(PostcardType kind) {
  switch (kind) {
    case PostcardType::StoryPostcard: return 840;
    case PostcardType::OtherPostcard: return BODY_WIDTH - 220;
    // The other kinds have loose blanks and no text panel, so there is no width to give.
    default: return 0;
  }
}

int ThinkingPrefabs::LooseBlankCharacters(PostcardType kind) {
  // Cards stand side by side and are 236 wide, so their blanks are shorter than those of the
  // identity card and the list.
  return kind == PostcardType::CardGame || kind == PostcardType::CardGame_JustOrder ? 9 : 16;
}

host::Prefab ThinkingPrefabs::Blank() {
  return host::Prefab(BLANK, [](host::GameObject& root) {
    DTPrefabs::Label().Build(root);
    auto* blank = root.GetComponent<DTDropinLabel>();
    // Comes before the sizing text is set below, because Resize gives the blank the plain word
    // size and would undo the larger one.
    Resize(root, *blank);
    // The invisible sizing text is a little larger than the word it makes room for, which
    // gives every placed word some paper on either side.
    blank->SetTextSize(BlankSizingTextSize());
    // Set after SetTextSize and directly on its label, so the placed word has the plain size and
    // not the sizing text's: 30 against 35 with a theme text size of 24.
    if (host::Label* word = blank->solutionText.Get()) word->SetFontSize(TextSize());
    AddMarks(root);
  });
}

host::Prefab ThinkingPrefabs::Text() {
  return host::Prefab(TEXT, [](host::GameObject& root) {
    DTPrefabs::Text().Build(root);
    Resize(root, *root.GetComponent<DTText>());
  });
}

host::Prefab ThinkingPrefabs::Hint() {
  return host::Prefab(HINT, [](host::GameObject& root) {
    DTPrefabs::Hint().Build(root);
    Resize(root, *root.GetComponent<DTText>());
  });
}

host::Prefab ThinkingPrefabs::TextLine() {
  return host::Prefab(TEXT_LINE, [](host::GameObject& root) {
    DTPrefabs::TextLine().Build(root);
    // The line is 20 higher than its words. The mark on a blank's upper right corner, 36 high and
    // centred 2 above that corner, reaches into this room.
    root.transform()->SetSizeDelta({root.transform()->sizeDelta().x, LineHeight()});
    if (auto* line = root.GetComponent<DTTextLine>()) {
      // The line makes its words, hints and blanks from these three, so they must be the versions
      // of this file. With others, words of another size would stand in a line measured for this
      // one, and blanks would lack the mistake marks.
      line->textTemplate = Text();
      line->hintTemplate = Hint();
      line->dropInLabelTemplate = Blank();
    }
  });
}

host::Prefab ThinkingPrefabs::Postcard(const PostcardSpec& spec) {
  // The function keeps its own copy of the spec, so the prefab can be used after the caller's spec
  // is gone.
  return host::Prefab("Postcard:" + spec.name, [spec](host::GameObject& root) { BuildPostcard(root, spec); });
}

ThinkingElement* ThinkingPrefabs::CreatePostcard(host::GameObject* parent, const PostcardSpec& spec) {
  host::GameObject* card = host::Instantiate(Postcard(spec), parent);
  // Gives null when nothing was instantiated, so callers have to check the result.
  return card != nullptr ? card->GetComponent<ThinkingElement>() : nullptr;
}

}  // namespace game
