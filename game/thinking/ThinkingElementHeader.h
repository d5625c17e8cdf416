#pragma once
// The status line of a thinking element: one sentence and one colour for how far its puzzle
// is solved. The sentence is the name of an entry in the "General" string table, shown in
// the current language; the style of the element picks one of three sets of sentences. The
// colour tints the sentence and every picture of frameColourTargets; the element's checker
// (ThinkingElementHelp) is told each message so it can show its help button.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/thinking/ThinkingHeaderMessage.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class ThinkingElementHelp;

class ThinkingElementHeader : public host::Component {
 public:
  enum class ThinkingHeaderMessageStyle { Scroll = 0, Identities = 1, Slots = 2 };

  // The sentences of one style, each the key of a "General" entry.
  struct HeaderStringSet {
    std::string undiscovered, emptySlots, mostWrong, nearlySolved, solved;
  };

  static constexpr std::string_view stringTable = "General";
  static constexpr std::string_view TitleMsg_Scroll_EmptySlots = "The scroll is not filled in.";
  static constexpr std::string_view TitleMsg_Scroll_MostWrong = "The scroll in not filled in correctly.";
  static constexpr std::string_view TitleMsg_Scroll_Solved = "The scroll is filled in correctly.";
  static constexpr std::string_view TitleMsg_Identities_Undiscovered = "There are identities to be discovered.";
  static constexpr std::string_view TitleMsg_Identities_EmptySlots = "The identities are not filled in.";
  static constexpr std::string_view TitleMsg_Identities_MostWrong = "The identities are not filled in correctly.";
  static constexpr std::string_view TitleMsg_Identities_Solved = "The identities are filled in correctly.";
  static constexpr std::string_view TitleMsg_Slots_Undiscovered = "There is material to be discovered.";
  static constexpr std::string_view TitleMsg_Slots_EmptySlots = "There are empty slots.";
  static constexpr std::string_view TitleMsg_Slots_MostWrong = "There are incorrectly filled in slots.";
  static constexpr std::string_view TitleMsg_Slots_Solved = "Everything is filled in correctly.";
  static constexpr std::string_view TitleMsg_General_NearlySolved = "Two or fewer slots are incorrect.";
  static constexpr std::string_view TitleMsg_Special_KnownInfo = "KnownInfo";

  // ---- scene values ----
  ThinkingHeaderMessageStyle headerMessageStyle = ThinkingHeaderMessageStyle::Slots;
  host::Ref<host::Label> headerText;
  host::Color panelColourDefault = host::Color::White();
  host::Color panelColourSolved{106.0f / 255, 190.0f / 255, 48.0f / 255, 1};
  host::Color panelColourError{172.0f / 255, 50.0f / 255, 50.0f / 255, 1};
  host::Color panelColourNearly{250.0f / 255, 236.0f / 255, 41.0f / 255, 1};
  std::vector<host::Ref<host::Image>> frameColourTargets;  // tinted with the message colour
  host::Ref<ThinkingElementHelp> thinkingElementHelp;

  HeaderStringSet headerStringSet;  // chosen when created

  ThinkingElementHeader();

  void SetHeader(ThinkingHeaderMessage message);
  // The last message set (Undiscovered before the first).
  ThinkingHeaderMessage CurrentMessage() const { return current_; }
  // The "General" entry and the colour of `message` in this header's set; false outside the enumeration.
  bool Lookup(ThinkingHeaderMessage message, std::string& entry, host::Color& colour) const;
  static HeaderStringSet StringSetFor(ThinkingHeaderMessageStyle style);

 protected:
  void Awake() override;

 private:
  ThinkingHeaderMessage current_ = ThinkingHeaderMessage::Undiscovered;
  // Each SetHeader asks for its text; a text that arrives for an earlier one (or again after
  // a language change) is shown only while its message is still the current one. The text
  // service keeps every request for as long as its receiver lives (to answer it again after a
  // language change): each request has a receiver of its own that the next one replaces, so
  // a header keeps one request however often its message changes.
  std::uint64_t request_ = 0;
  std::unique_ptr<host::Object> textReceiver_;
};

}  // namespace game
