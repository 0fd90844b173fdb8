// What the lists screens of ENTRIES keep between their steps.
#pragma once

namespace entries {

struct ListsState {};

}  // namespace entries
