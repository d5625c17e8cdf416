#include "game/dynamictext/DTTextLine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "game/dynamictext/DTDragComponent.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTImage.h"
#include "game/dynamictext/DTLineTokenizer.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTShared.h"
#include "game/dynamictext/DTText.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/core/GameGlobals.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/text/Utf8.h"
#include "host/ui/Layout.h"
#include "host/ui/LayoutGroup.h"

namespace game {
namespace {

// The first `count` code points of `s` and the rest.
std::pair<std::string, std::string> SplitAtCodePoint(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < s.size(); ++n) host::utf8::Next(s, i);
  return {std::string(s.substr(0, i)), std::string(s.substr(i))};
}

// The text a line decodes and its tag counts, from which the counts of any piece of it that
// runs to its end follow (the tokens' views point into the text).
struct CountedText {
  std::string_view text;
  const DTShared::TagCounts& counts;
  DTShared::TagCounts From(std::string_view tail) const {
    return counts - DTShared::TagCounts::Of(text.substr(0, static_cast<std::size_t>(tail.data() - text.data())));
  }
};

// The room on a line while its components are placed.
struct LineRoom {
  float width = 0;  // the panel's width
  bool wordWrapping = true;
  float used = 0;   // the width taken so far, the component being placed included
};

// How a component that does not fit ends its line: whether it stays on this line (a cut word
// keeping its first part), and what the next line reads.
struct LineEnd {
  bool componentStays = false;
  std::optional<std::string> keptPart;
  std::string continuation;
  DTShared::TagCounts continuationCounts;
};

// The text after `token`, as the tokenizer goes on reading it.
std::string_view TextAfter(const DTToken& token) {
  if (token.kind == DTToken::Kind::Word) return token.restBefore.substr(token.content.size());
  // An unclosed tag is read to the end of the line.
  const std::size_t close = token.restBefore.find(DTShared::endTagChar);
  return token.restBefore.substr(close == std::string_view::npos ? token.restBefore.size() : close + 1);
}

// The component leaves this line, and the next line starts with it.
LineEnd MovesToTheNextLine(const DTToken& token, const CountedText& line) {
  return LineEnd{false, std::nullopt, std::string(token.restBefore), line.From(token.restBefore)};
}

// A word cut at the character that overflows (it alone is wider than the line, or the panel
// wraps by character): it keeps as many characters as fit at its average character width,
// pulls back a delimiter that would begin the rest, and the rest begins the next line.
// Nothing when only the pulled-back delimiter overflowed: the word then stays whole.
std::optional<LineEnd> CutWord(std::string_view shown, float wordWidth, float usedBefore, float lineWidth,
                               const DTToken& token, const CountedText& line) {
  const std::size_t length = DTTextLine::CodePointCount(shown);
  const double fitting =
      length == 0 ? 0.0 : std::floor((lineWidth - usedBefore) / (wordWidth / static_cast<double>(length)));
  std::size_t kept = fitting <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(fitting), length);
  // A line always keeps at least one character, so a narrow panel cannot loop forever.
  if (kept == 0 && usedBefore <= 0) kept = 1;
  if (kept == 0) return MovesToTheNextLine(token, line);
  auto [keptPart, rest] = SplitAtCodePoint(shown, kept);
  if (DTTextLine::BeginsWithDelimiter(rest)) {
    auto [delimiter, tail] = SplitAtCodePoint(rest, 1);
    keptPart += delimiter;
    rest = std::move(tail);
  }
  if (rest.empty()) return std::nullopt;
  const std::string_view after = TextAfter(token);
  LineEnd end{true, std::move(keptPart), std::move(rest), {}};
  end.continuationCounts = DTShared::TagCounts::Of(end.continuation) + line.From(after);
  end.continuation += ' ';
  end.continuation += after;
  return end;
}

// An item wider than the line and first on it stays alone here; the text after it goes on,
// once, on the next line. Nothing when no text follows.
std::optional<LineEnd> AloneOnItsLine(const DTToken& token, const CountedText& line) {
  const std::string_view after = TextAfter(token);
  if (DTLineTokenizer::Trim(after).empty()) return std::nullopt;
  return LineEnd{true, std::nullopt, std::string(after), line.From(after)};
}

// Takes `component` into the room of its line. Nothing when it stays and the line goes on;
// otherwise where the line ends (see the wrapping rules in DTTextLine.h).
std::optional<LineEnd> EndOfLineAt(DTComponent& component, const DTToken& token, LineRoom& room,
                                   const CountedText& line) {
  const float componentWidth = component.GetPixelWidth();
  const bool plainText = component.GetComponentType() == DTComponent::DTComponentTypes::Text;
  static const std::string notText;
  const std::string& shown = plainText ? static_cast<const DTText&>(component).LabelText() : notText;
  const bool delimiterStays = room.wordWrapping && plainText && !token.isLast && DTTextLine::BeginsWithDelimiter(shown);
  room.used += componentWidth;
  if (room.width <= 0) {
    host::Log::Information(
        fmt::format("DTTextLine: rect is to small. Width: {0} Total Line length: {1}", room.width, room.used));
  }
  if (delimiterStays || room.used <= room.width || room.width <= 0) return std::nullopt;
  const float usedBefore = room.used - componentWidth;
  if (plainText && (componentWidth > room.width || !room.wordWrapping)) {
    return CutWord(shown, componentWidth, usedBefore, room.width, token, line);
  }
  if (componentWidth <= room.width || usedBefore > 0) return MovesToTheNextLine(token, line);
  return AloneOnItsLine(token, line);
}

// `last` ends its paragraph: it writes the line break when encoded, and the panel adds its
// break line.
void EndParagraph(DTComponent& last, DTPanel& panel) {
  last.SetIsLastElementInLine();
  panel.CreateLineBreak();
}

}  // namespace

std::size_t DTTextLine::CodePointCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) host::utf8::Next(s, i);
  return n;
}

bool DTTextLine::BeginsWithDelimiter(std::string_view s) {
  if (s.empty()) return false;
  std::size_t i = 0;
  const char32_t first = host::utf8::Next(s, i);
  return std::find(eolDelimters.begin(), eolDelimters.end(), first) != eolDelimters.end();
}

float DTTextLine::GetRectTransformHeight() const { return transform()->rect().height; }

void DTTextLine::SetHeight(float height) {
  transform()->SetSizeWithCurrentAnchors(host::RectTransform::Axis::Vertical, height);
}

void DTTextLine::SetMadeFrom(std::string templateName) {
  madeFrom_ = std::move(templateName);
  templateHeight_ = transform()->sizeDelta().y;
}

void DTTextLine::Recycle() {
  isLastLine = false;
  dtPanel_.Reset();
  lastPlaced_ = -1;
  if (!madeFrom_.empty()) {
    host::RectTransform* t = transform();
    t->SetSizeDelta({t->sizeDelta().x, templateHeight_});
  }
}

void DTTextLine::Place(host::GameObject& component) {
  host::GameObject* self = gameObject();
  if (component.parent() != self) component.SetParent(self, false);
  const int want = lastPlaced_ + 1;
  const auto& kids = self->children();
  if (want >= static_cast<int>(kids.size()) || kids[static_cast<std::size_t>(want)].get() != &component) {
    component.SetSiblingIndex(want);
  }
  lastPlaced_ = want;
}

void DTTextLine::ParkPooledChildren() {
  // The components this build placed are the first children, in order (see Place): only
  // those after them can still be waiting in the pool.
  const auto& children = gameObject()->children();
  for (std::size_t i = static_cast<std::size_t>(lastPlaced_ + 1); i < children.size(); ++i) {
    host::GameObject* child = children[i].get();
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    const DTComponent* component = child->GetComponent<DTComponent>();
    if (component != nullptr && component->IsPooled()) child->SetActive(false);
  }
}

void DTTextLine::SetTextLine(std::string text, DTPanel* panel, bool lastLine) {
  SetTextLineCounted(std::move(text), panel, lastLine, nullptr);
}

void DTTextLine::SetTextLineCounted(std::string text, DTPanel* panel, bool lastLine, const DTShared::TagCounts* known) {
  isLastLine = lastLine;
  dtPanel_ = panel;
  lastPlaced_ = -1;
  if (text.find('\r') != std::string::npos) text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  if (panel == nullptr) return;
  struct Park {
    DTTextLine* line;
    bool done = false;
    ~Park() {
      if (!done) line->ParkPooledChildren();
    }
  } park{this};

  float overrideHeight = -1;
  const bool hasOverride = panel->GetOverrideHeight(overrideHeight);
  if (isLineBreak) {
    if (panel->OverrideLineBreakHeightToMatchText()) {
      SetHeight(hasOverride ? overrideHeight * textLineHeightMultiplier : panel->GetTextLineHeight());
    }
    return;
  }
  if (hasOverride) SetHeight(overrideHeight * textLineHeightMultiplier);
  // The templates are factories, not scene objects, so a donor panel has nothing to hide here.

  const DTShared::TagCounts counts = known != nullptr ? *known : DTShared::TagCounts::Of(text);
  std::string error;
  if (!DTShared::ValidateFormat(counts, error)) {
    host::Log::Error("Format is incorrect. Text: " + text + " Error: " + error);
    return;
  }
  DecodeLineCounted(text, counts);
  ParkPooledChildren();
  park.done = true;  // nothing is pooled from here on
  // One walk finds both the nested groups to lay out and the drag handles to remember.
  std::vector<host::LayoutGroup*> groups;
  std::vector<DTDragComponent*> handles;
  CollectLayoutAndHandles(*gameObject(), groups, handles);
  RebuildLine(transform(), groups);
  for (DTDragComponent* handle : handles) handle->SaveInitPosition();
}

void DTTextLine::CollectLayoutAndHandles(const host::GameObject& go, std::vector<host::LayoutGroup*>& groups,
                                         std::vector<DTDragComponent*>& handles) {
  if (!go.activeInHierarchy()) return;
  if (go.MayHave<host::LayoutGroup>() || go.MayHave<DTDragComponent>()) {
    for (const auto& c : go.components()) {
      if (c->IsDestroyPending()) continue;
      if (auto* group = host::ComponentCast<host::LayoutGroup>(c.get())) groups.push_back(group);
      if (auto* handle = host::ComponentCast<DTDragComponent>(c.get())) handles.push_back(handle);
    }
  }
  for (const auto& child : go.children()) CollectLayoutAndHandles(*child, groups, handles);
}

void DTTextLine::RebuildLine(host::RectTransform* root, const std::vector<host::LayoutGroup*>& groups) {
  for (host::LayoutGroup* group : groups) {
    if (group->gameObject() != root->gameObject()) host::LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());
  }
  host::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void DTTextLine::DecodeLine(const std::string& text) { DecodeLineCounted(text, DTShared::TagCounts::Of(text)); }

// Called once per token, so kept inline in the loop below.
inline DTComponent* DTTextLine::ComponentFor(const DTToken& token) {
  if (token.kind == DTToken::Kind::Word) {
    static const std::vector<std::string> noParameters{""};
    return CreateDtComponent(DTComponentTypes::Text, token.content, noParameters);
  }
  return GetComponentFromStrKeyValue(token.content);
}

void DTTextLine::DecodeLineCounted(const std::string& text, const DTShared::TagCounts& counts) {
  DTPanel* panel = dtPanel_.Get();
  if (panel == nullptr) return;
  // Components taken from the pool are placed only once they are known to stay on this line.
  struct PlacingWhenKept {
    bool& flag;
    explicit PlacingWhenKept(bool& f) : flag(f) { flag = true; }
    ~PlacingWhenKept() { flag = false; }
  } placing(placeWhenKept_);

  const CountedText line{text, counts};
  LineRoom room{panel->transform()->rect().width, panel->wrappingMode == DTPanel::WrappingMode::WordWrapping};
  DTComponent* previous = nullptr;  // the last component kept on this line
  DTLineTokenizer tokenizer(text);
  while (std::optional<DTToken> token = tokenizer.Next()) {
    DTComponent* component = ComponentFor(*token);
    if (component == nullptr) {
      // A skipped tag that ends the paragraph still ends it: the component before it takes the
      // paragraph's end, so the encoded text keeps its line break.
      if (token->isLast && previous != nullptr) EndParagraph(*previous, *panel);
      continue;
    }
    if (std::optional<LineEnd> end = EndOfLineAt(*component, *token, room, line)) {
      if (end->componentStays) {
        if (end->keptPart) static_cast<DTText*>(component)->SetText(*end->keptPart);
        Place(*component->gameObject());
      } else {
        RemoveComponent(component);
      }
      panel->ContinueDTLine(std::move(end->continuation), isLastLine, end->continuationCounts);
      return;
    }
    Place(*component->gameObject());
    previous = component;
    if (token->isLast) {
      EndParagraph(*component, *panel);
      return;
    }
  }
}

void DTTextLine::RemoveComponent(DTComponent* component) {
  DTPanel* panel = dtPanel_.Get();
  if (panel != nullptr) panel->Forget(component);
  // It is read again first thing by the continuation line, which takes it back.
  if (panel != nullptr && component->CanRecycle()) {
    panel->ReturnToPool(component);
    return;
  }
  host::Destroy(component->gameObject());
}

DTComponent* DTTextLine::GetComponentFromStrKeyValue(const std::string& keyValue) {
  const std::vector<std::string> parameters = DTLineTokenizer::SplitParameters(keyValue);
  const std::string& first = parameters.front();
  const std::size_t eq = first.find(DTShared::valueTagChar);
  const std::string name = first.substr(0, eq);
  std::string value;
  if (eq != std::string::npos) {
    const std::size_t second = first.find(DTShared::valueTagChar, eq + 1);
    value = first.substr(eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1);
  }
  const DTComponentTypes type = DTComponent::getTypeByTag(name);
  if (type == DTComponentTypes::None) {
    host::Log::Error("dt tag " + name + " is not supported");
    return nullptr;
  }
  return CreateDtComponent(type, value, parameters);
}

std::string DTTextLine::GetPropertyFromValues(const std::string& key, const std::vector<std::string>& values) {
  return DTLineTokenizer::GetPropertyFromValues(key, values);
}

std::vector<std::string> DTTextLine::GetValuesFromkeys(const std::vector<std::string>& keys,
                                                       const std::vector<std::string>& values) {
  return DTLineTokenizer::GetValuesFromkeys(keys, values);
}

DTComponent* DTTextLine::CreateDtComponent(DTComponentTypes dtType, const std::string& valueStr,
                                           const std::vector<std::string>& paramArray) {
  DTPanel* panel = dtPanel_.Get();
  const host::Prefab* templ = nullptr;
  switch (dtType) {
    case DTComponentTypes::Text: templ = &textTemplate; break;
    case DTComponentTypes::Hint: templ = &hintTemplate; break;
    case DTComponentTypes::Image: templ = &imageTemplate; break;
    case DTComponentTypes::DropInLabel: templ = &dropInLabelTemplate; break;
    case DTComponentTypes::None: break;
  }
  if (templ == nullptr || !templ->IsValid()) {
    host::Log::Error(std::string("DTTextLine: there is no template for component type ") + DTComponent::TypeName(dtType));
    return nullptr;
  }
  DTComponent* component = panel != nullptr ? panel->TakeFromPool(dtType, templ->name()) : nullptr;
  host::GameObject* go = nullptr;
  if (component != nullptr) {
    go = component->gameObject();
    if (!placeWhenKept_) Place(*go);
    if (!go->activeSelf()) go->SetActive(true);
    component->Reuse();
  } else {
    go = host::Instantiate(*templ, gameObject());
    component = go->GetComponent<DTComponent>();
    if (component == nullptr) {
      host::Log::Error(std::string("DTTextLine: the template has no component of type ") + DTComponent::TypeName(dtType));
      host::Destroy(go);
      return nullptr;
    }
    component->SetMadeFrom(templ->name());
    if (auto* text = host::ComponentCast<DTText>(component)) text->CaptureTemplateLook();
    if (!placeWhenKept_) Place(*go);
  }
  auto applyOverrides = [panel](DTText& text) {
    if (panel == nullptr) return;
    if (panel->GetOverrideColor().a > 0) text.SetTextColor(panel->GetOverrideColor());
    if (!panel->GetOverrideFont().empty()) text.SetFont(panel->GetOverrideFont());
    if (panel->GetOverrideTextSize() != -1) text.SetTextSize(panel->GetOverrideTextSize());
  };

  switch (dtType) {
    case DTComponentTypes::Image: {
      auto* image = static_cast<DTImage*>(component);
      image->Configure(this, panel);
      image->SetImageReference(valueStr);
      break;
    }
    case DTComponentTypes::Text: {
      auto* text = static_cast<DTText*>(component);
      text->Configure(this, panel);
      applyOverrides(*text);
      text->SetText(valueStr);
      break;
    }
    case DTComponentTypes::DropInLabel: {
      auto* label = host::ComponentCast<DTDropinLabel>(component);
      if (label == nullptr) break;
      host::Ref<DTPanel> owner(panel);
      label->Configure(
          [owner](DTDropinLabel* pressed) {
            if (DTPanel* p = owner.Get()) p->OnDropinLabelPress(pressed);
          },
          this, panel);
      if (panel != nullptr) label->SetIsInteractable(panel->IsInteractable());
      label->SetPuzzleId(valueStr);
      const std::string key = GetPropertyFromValues(std::string(DTShared::paramTextkey), paramArray);
      if (!key.empty()) {
        label->SetTextKey(std::string(GameGlobals::stringTableHints), key, DTDropinLabel::USE_CURRENT_SIZE_FALSE,
                          DTDropinLabel::SHOW_SOLUTION_TRUE);
      }
      // The "showsolution" attribute is written by the encoder and has no effect when read.
      label->SetSelected(GetPropertyFromValues(std::string(DTShared::paramSelected), paramArray) == "true");
      if (panel != nullptr) {
        label->allowDragOn = panel->DropInLabelsCanBereplaced();
        panel->dropInLabelRefences.push_back(label);
      }
      break;
    }
    case DTComponentTypes::Hint: {
      auto* hint = host::ComponentCast<DTTextHint>(component);
      if (hint == nullptr) break;
      hint->Configure(nullptr, this, panel);
      applyOverrides(*hint);
      const std::string shown = GetPropertyFromValues(std::string(DTComponent::dtRawTextHintTag), paramArray);
      if (shown.empty()) {
        hint->SetText(valueStr, true, valueStr, false);
      } else {
        hint->SetText(shown, false, valueStr, false);
      }
      hint->AddHints(GetValuesFromkeys({std::string(DTComponent::dtHintTag), std::string(DTComponent::dtExtraHintTag)},
                                       paramArray));
      if (panel != nullptr) panel->hintReferences.push_back(hint);
      break;
    }
    case DTComponentTypes::None: break;
  }
  if (!go->activeSelf()) {
    host::Log::Information("not active");
    go->SetActive(true);
  }
  return component;
}

std::string DTTextLine::EncodeText() const {
  std::string out;
  bool anyComponent = false;
  for (const auto& child : gameObject()->children()) {
    if (child->IsDestroyPending()) continue;
    const DTComponent* component = child->GetComponent<DTComponent>();
    if (component == nullptr) continue;
    anyComponent = true;
    out += component->GetRawText();
    if (component->isLastElementInLine() && !isLastLine) out += '\n';
  }
  // A line without components ends its paragraph (an author's blank line, or a paragraph whose
  // rest made nothing), so there is no component to write the paragraph's end: the line does.
  if (!anyComponent && !isLastLine && !isLineBreak) out += '\n';
  return out;
}

void DTTextLine::ForceRebuildLine(host::RectTransform* root) {
  if (root == nullptr) return;
  RebuildLine(root, root->gameObject()->GetComponentsInChildren<host::LayoutGroup>());
}

}  // namespace game
