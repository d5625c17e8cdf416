#include "EmbeddedInputActionsJson.h"  // generated from content/input/actions.json
#include "host/input/InputActionAsset.h"

namespace host {

std::string_view EmbeddedInputActionsJson() { return generated::INPUT_ACTIONS_JSON; }

}  // namespace host
