/*
 * Turns a puzzle status into a sentence and a colour on screen. Awake settles the style and fills
 * headerStringSet, so it has to run before SetHeader, which reads its keys through Lookup.
 * SetHeader then splits in two: the sentence arrives through a text callback, while the colour and
 * the help button are handled directly in the call.
 */
#include "game/thinking/ThinkingElementHeader.h"

#include "game/dynamictext/DTCollaborators.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "host/core/Log.h"

namespace game {
namespace {

// Doubles as the validity test for a style: a value outside the enumeration, such as 7, falls
// through the switch and gives null, which Awake checks for.
const char* StyleName(ThinkingElementHeader::ThinkingHeaderMessageStyle style) {
  switch (style) {
    case ThinkingElementHeader::ThinkingHeaderMessageStyle::Scroll: return "Scroll";
    case ThinkingElementHeader::ThinkingHeaderMessageStyle::Identities: return "Identities";
    case ThinkingElementHeader::ThinkingHeaderMessageStyle::Slots: return "Slots";
  }
  return nullptr;
}

}  // namespace

ThinkingElementHeader::ThinkingElementHeader() { receivesFrameCalls_ = false; }

// The strings must stay in the field order of HeaderStringSet, because a swapped pair would still
// compile and show the wrong sentence. Slots breaks out to the final return, so an unknown style
// gets the Slots set too.
ThinkingElementHeader::HeaderStringSet ThinkingElementHeader::StringSetFor(ThinkingHeaderMessageStyle style) {
  const std::string nearly(TitleMsg_General_NearlySolved);
  switch (style) {
    case ThinkingHeaderMessageStyle::Scroll:
      // The scroll has nothing to discover: its undiscovered sentence is its empty one.
      return {std::string(TitleMsg_Scroll_EmptySlots), std::string(TitleMsg_Scroll_EmptySlots),
              std::string(TitleMsg_Scroll_MostWrong), nearly, std::string(TitleMsg_Scroll_Solved)};
    case ThinkingHeaderMessageStyle::Identities:
      return {std::string(TitleMsg_Identities_Undiscovered), std::string(TitleMsg_Identities_EmptySlots),
              std::string(TitleMsg_Identities_MostWrong), nearly, std::string(TitleMsg_Identities_Solved)};
    case ThinkingHeaderMessageStyle::Slots:
      break;
  }
  return {std::string(TitleMsg_Slots_Undiscovered), std::string(TitleMsg_Slots_EmptySlots),
          std::string(TitleMsg_Slots_MostWrong), nearly, std::string(TitleMsg_Slots_Solved)};
}

void ThinkingElementHeader::Awake() {
  if (StyleName(headerMessageStyle) == nullptr) {
    host::Log::Error("Undefined HeaderMessageStyle: " + std::to_string(static_cast<int>(headerMessageStyle)));
    headerMessageStyle = ThinkingHeaderMessageStyle::Slots;
  }
  headerStringSet = StringSetFor(headerMessageStyle);
}

// On false, entry and colour are left untouched. SpecialKnownInfo bypasses the style's set: its
// key is the same for all styles, with the solved colour.
bool ThinkingElementHeader::Lookup(ThinkingHeaderMessage message, std::string& entry, host::Color& colour) const {
  switch (message) {
    case ThinkingHeaderMessage::Undiscovered:
      entry = headerStringSet.undiscovered;
      colour = panelColourDefault;
      return true;
    case ThinkingHeaderMessage::EmptySlots:
      entry = headerStringSet.emptySlots;
      colour = panelColourDefault;
      return true;
    case ThinkingHeaderMessage::MostWrong:
      entry = headerStringSet.mostWrong;
      colour = panelColourError;
      return true;
    case ThinkingHeaderMessage::NearlySolved:
      entry = headerStringSet.nearlySolved;
      colour = panelColourNearly;
      return true;
    case ThinkingHeaderMessage::Solved:
      entry = headerStringSet.solved;
      colour = panelColourSolved;
      return true;
    case ThinkingHeaderMessage::SpecialKnownInfo:
      entry = std::string(TitleMsg_Special_KnownInfo);
      colour = panelColourSolved;
      return true;
  }
  return false;
}

void ThinkingElementHeader::SetHeader(ThinkingHeaderMessage message) {
  std::string entry;
  host::Color colour;
  // Rejected before any state changes, so the previous message, its text request and the help
  // button stay as they were.
  if (!Lookup(message, entry, colour)) {
    host::Log::Error("Undefined HeaderMessage: " + ToString(message));
    return;
  }
  current_ = message;
  const std::uint64_t request = ++request_;
  textReceiver_ = std::make_unique<host::Object>();
  host::Ref<ThinkingElementHeader> self(this);
  // Example: EmptySlots is request 1 and Solved follows as request 2; if the first text arrives
  // late, 1 differs from 2 and it is dropped. The Ref is captured instead of this because the
  // header may be gone by then.
  DTCollaborators::GetTextAsync(std::string(stringTable), entry, textReceiver_->Id(), [self, request](const std::string& text) {
    ThinkingElementHeader* header = self.Get();
    if (header == nullptr || header->request_ != request) return;
    if (host::Label* label = header->headerText.Get()) label->SetText(text);
  });
  if (host::Label* label = headerText.Get()) label->SetColor(colour);
  for (const host::Ref<host::Image>& target : frameColourTargets) {
    if (host::Image* image = target.Get()) image->SetColor(colour);
  }
  if (ThinkingElementHelp* help = thinkingElementHelp.Get()) help->TryShowButton(message);
}

}  // namespace game
