#pragma once
// What a thinking element's header says about the state of its blanks. The element chooses
// the message (ThinkingElement::UpdateTitleText); the header shows its sentence and colour.
#include <string>

namespace game {

enum class ThinkingHeaderMessage {
  Undiscovered = 0,      // something among the element's items is still to be discovered
  EmptySlots = 1,        // at least one blank is empty
  MostWrong = 2,         // three or more blanks hold a wrong word
  NearlySolved = 3,      // one or two blanks hold a wrong word
  Solved = 4,            // every blank is right
  SpecialKnownInfo = 5,  // every blank holds a given fact
};

// "EmptySlots"; a value outside the enumeration gives its number.
std::string ToString(ThinkingHeaderMessage message);

}  // namespace game
