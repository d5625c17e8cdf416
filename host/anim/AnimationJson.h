#pragma once
// The strict reader of clip and controller files, in the words their errors have always had
// ("clip.json: /tracks/0/step: expected true or false").
#include "host/core/StrictJson.h"

namespace host {

inline constexpr StrictJson ANIMATION_JSON{StrictJsonWording{
    .aString = "a text", .aBoolean = "true or false", .wrongType = "expected {0}", .rootPlace = ""}};

}  // namespace host
