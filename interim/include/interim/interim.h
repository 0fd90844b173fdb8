// INTERIM: the standings of a section after any round, with every tie-break column.
#pragma once

namespace interim {
int InterimMain();
}
