// NATRATE: a section's national ratings and K factors, the national and international rating
// change, the member codes, the competitor list and the national rating tables.
#pragma once

namespace natrate {
int NatrateMain();
}
