/*
 * Keeps what the parts of a text line share: their links to line and panel, their pooled state,
 * and the mapping between component types and markup tags. A component is configured for a line,
 * later recycled, then reused and configured again. Recycle() and Reuse() guard on the pooled flag
 * and leave the type-specific work to OnRecycle() and OnReuse().
 */
#include "game/dynamictext/DTComponent.h"

#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTTextLine.h"

namespace game {

void DTComponent::Configure(DTTextLine* line, DTPanel* panel) {
  parentTextLine_ = line;
  parentDtPanel_ = panel;
}

DTTextLine* DTComponent::parentTextLine() const { return parentTextLine_.Get(); }

DTPanel* DTComponent::parentDtPanel() const { return parentDtPanel_.Get(); }

void DTComponent::Detach() {
  parentTextLine_.Reset();
  parentDtPanel_.Reset();
}

void DTComponent::Recycle() {
  // A second Recycle() without a Reuse() between does nothing, so the per-type cleanup and its
  // announcements run once per use.
  if (pooled_) return;
  OnRecycle();
  // Set only after OnRecycle(), because a label's events depend on IsPooled() and its cleanup may
  // still need the line and panel that Detach() forgets.
  pooled_ = true;
  isLastElementInLine_ = false;
  Detach();
}

void DTComponent::Reuse() {
  if (!pooled_) return;
  pooled_ = false;
  OnReuse();
}

// The match is exact and case-sensitive; "extrahint" and "text" have tag constants but give None
// here.
DTComponent::DTComponentTypes DTComponent::getTypeByTag(std::string_view tag) {
  if (tag == dtTextTag) return DTComponentTypes::Text;
  if (tag == dtImageTag) return DTComponentTypes::Image;
  if (tag == dtLabelIdTag) return DTComponentTypes::DropInLabel;
  if (tag == dtHintTag) return DTComponentTypes::Hint;
  return DTComponentTypes::None;
}

std::string DTComponent::getTagName(DTComponentTypes dtType) {
  switch (dtType) {
    case DTComponentTypes::Text: return std::string(dtTextTag);
    case DTComponentTypes::Image: return std::string(dtImageTag);
    case DTComponentTypes::DropInLabel: return std::string(dtLabelIdTag);
    case DTComponentTypes::Hint: return std::string(dtHintTag);
    case DTComponentTypes::None: break;
  }
  return std::string(dtComponentTag);
}

// For example, type Hint with value "key" gives "[hint=key]".
std::string DTComponent::GetStringWithTag(DTComponentTypes dtType, std::string_view value) {
  std::string out = "[";
  out += getTagName(dtType);
  out += '=';
  out += value;
  out += ']';
  return out;
}

const char* DTComponent::TypeName(DTComponentTypes dtType) {
  switch (dtType) {
    case DTComponentTypes::None: return "None";
    case DTComponentTypes::Image: return "Image";
    case DTComponentTypes::Text: return "Text";
    case DTComponentTypes::DropInLabel: return "DropInLabel";
    case DTComponentTypes::Hint: return "Hint";
  }
  return "None";
}

}  // namespace game
