// What the rating lists screens of ENTRIES keep between their steps.
#pragma once

namespace entries {

struct RatingListsState {};

}  // namespace entries
