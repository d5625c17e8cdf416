/*
 * Gives a header message its enumerator's name as text.
 */
#include "game/thinking/ThinkingHeaderMessage.h"

namespace game {

std::string ToString(ThinkingHeaderMessage message) {
  switch (message) {
    case ThinkingHeaderMessage::Undiscovered: return "Undiscovered";
    case ThinkingHeaderMessage::EmptySlots: return "EmptySlots";
    case ThinkingHeaderMessage::MostWrong: return "MostWrong";
    case ThinkingHeaderMessage::NearlySolved: return "NearlySolved";
    case ThinkingHeaderMessage::Solved: return "Solved";
    case ThinkingHeaderMessage::SpecialKnownInfo: return "SpecialKnownInfo";
  }
  // Reached only by a value cast from outside the list: 9 gives "9". Without a default case a
  // compiler can warn about an enumerator missing above.
  return std::to_string(static_cast<int>(message));
}

}  // namespace game
