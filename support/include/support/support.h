// The whole support layer: the only way the programs reach screen, keyboard, printer, files,
// other programs, commands and the clock.
#pragma once
#include "support/commands.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/screen.h"
#include "support/system.h"
#include "support/text.h"
