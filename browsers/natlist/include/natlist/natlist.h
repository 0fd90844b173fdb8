// NATLIST: the browser of the national rating list; it finds players by surname and shows its
// complete, women, under and over lists, writing the last three to text files.
#pragma once

namespace natlist {
int NatlistMain();
}
