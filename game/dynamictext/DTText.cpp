#include "game/dynamictext/DTText.h"

#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTShared.h"
#include "game/dynamictext/DTTextLine.h"
#include "host/scene/GameObject.h"
#include "host/ui/Layout.h"
#include "host/ui/LayoutGroup.h"

namespace game {

float DTText::GetPixelWidth() const {
  float spacing = 0;
  if (DTTextLine* line = parentTextLine()) {
    if (auto* layout = line->gameObject()->GetComponent<host::HorizontalOrVerticalLayoutGroup>()) {
      spacing = layout->spacing();
    }
  }
  host::Label* label = text.Get();
  return spacing + (label != nullptr ? label->preferredWidth() : 0.0f);
}

std::string DTText::GetRawText() const { return DTShared::MarkersToSpaces(GetText()); }

void DTText::SetText(const std::string& s) {
  host::Label* label = text.Get();
  if (label == nullptr) return;
  // An unchanged text on an object that sizes nothing itself (a plain word, reused with the
  // word it showed) has nothing to lay out again.
  if (label->text() == s && label->gameObject()->GetComponent<host::ILayoutController>() == nullptr) return;
  label->SetText(s);
  host::LayoutRebuilder::ForceRebuildLayoutImmediate(label->transform());
}

const std::string& DTText::LabelText() const {
  static const std::string none;
  host::Label* label = text.Get();
  return label != nullptr ? label->text() : none;
}

std::string DTText::GetText() const {
  host::Label* label = text.Get();
  return label != nullptr ? label->text() : std::string();
}

void DTText::SetFont(const std::string& fontPath) {
  if (host::Label* label = text.Get()) label->SetFont(fontPath);
}

void DTText::SetTextSize(int size) {
  if (host::Label* label = text.Get()) label->SetFontSize(size);
}

void DTText::SetTextColor(host::Color colour) {
  if (host::Label* label = text.Get()) label->SetColor(colour);
}

void DTText::CaptureTemplateLook() {
  host::Label* label = text.Get();
  if (label == nullptr) return;
  hasTemplateLook_ = true;
  templateFont_ = label->fontPath();
  templateFontChanges_ = label->fontChanges();
  templateSize_ = label->fontSize();
  templateColor_ = label->color();
}

void DTText::OnReuse() {
  // Back to the template's look before the new line's overrides apply (done here rather than
  // when the text is pooled: a pooled text is never shown, and the label is read here anyway).
  // The shown text stays: the next build most often shows the same word here, and an
  // unchanged label needs no new measuring.
  host::Label* label = text.Get();
  if (label == nullptr || !hasTemplateLook_) return;
  if (label->fontChanges() != templateFontChanges_) {
    if (label->fontPath() != templateFont_) label->SetFont(templateFont_);
    templateFontChanges_ = label->fontChanges();
  }
  label->SetFontSize(templateSize_);
  label->SetColor(templateColor_);
}

}  // namespace game
