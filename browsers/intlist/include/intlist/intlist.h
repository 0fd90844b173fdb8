// INTLIST: the browser of the international rating list; it converts the federation's list
// file into the suite's list, searches it and writes its rankings.
#pragma once

namespace intlist {
int IntlistMain();
}
