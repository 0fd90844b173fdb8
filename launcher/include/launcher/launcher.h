// LAUNCHER: the suite's start menu. It chooses the tournament in use and starts ENTRIES, starts
// the two rating-list browsers, packs the tournament into its archive, pages the read-me file
// and shows the documentation pages.
#pragma once

namespace launcher {
int LauncherMain();
}
