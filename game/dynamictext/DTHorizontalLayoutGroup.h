#pragma once
// The row layout of a dynamic text line: the host's horizontal group, without behaviour of
// its own. (The host's HorizontalLayoutGroup is final, so this derives from the shared base.)
#include "host/ui/LayoutGroup.h"

namespace game {

class DTHorizontalLayoutGroup final : public host::HorizontalOrVerticalLayoutGroup {
 public:
  DTHorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace game
