// INTRATE: a section's international data: international ratings, international codes and
// birth dates, for the rating report and the international prints.
#pragma once

namespace intrate {
int IntrateMain();
}
