#pragma once
// A plain word or a fixed text run of a line: a rich-text label. A word keeps the space
// marker it ends with, so its measured width includes the gap after it.
#include <cstdint>
#include <string>

#include "game/dynamictext/DTComponent.h"
#include "host/core/Math.h"
#include "host/ui/Label.h"

namespace game {

class DTText : public DTComponent {
 public:
  host::Ref<host::Label> text;  // editor-set: the label it shows

  DTComponentTypes GetComponentType() const override { return DTComponentTypes::Text; }
  // The parent line's spacing (0 without a line) plus the preferred width of the text.
  float GetPixelWidth() const override;
  // The text with every space marker turned back into a space.
  std::string GetRawText() const override;

  // Shows `s` and recomputes the layout of its own rectangle at once.
  virtual void SetText(const std::string& s);
  virtual std::string GetText() const;
  // The label's text itself, not a copy (empty without a label).
  const std::string& LabelText() const;

  void SetFont(const std::string& fontPath);
  void SetTextSize(int size);
  void SetTextColor(host::Color colour);

  // Remembers the template's font, size and colour (right after the copy is made), which a
  // reused text goes back to before the panel's overrides apply again.
  void CaptureTemplateLook();

 protected:
  void OnReuse() override;

 private:
  bool hasTemplateLook_ = false;
  std::string templateFont_;
  std::uint32_t templateFontChanges_ = 0;  // the label's font changes when it last held templateFont_
  int templateSize_ = 0;
  host::Color templateColor_;
};

}  // namespace game
