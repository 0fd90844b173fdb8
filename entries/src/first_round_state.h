// What the first round screens of ENTRIES keep between their steps.
#pragma once

namespace entries {

struct FirstRoundState {};

}  // namespace entries
