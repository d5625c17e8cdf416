#pragma once
// The column layout of a dynamic text panel: the host's vertical group, without behaviour of
// its own. (The host's VerticalLayoutGroup is final, so this derives from the shared base.)
#include "host/ui/LayoutGroup.h"

namespace game {

class DTVerticalLayoutGroup final : public host::HorizontalOrVerticalLayoutGroup {
 public:
  DTVerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace game
