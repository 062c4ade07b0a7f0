// A whole run of the game from parsed options: builds the services in dependency
// order, loads the first scene and drives the frame loop until the run ends.
#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace brim {

class ProgramRunner;

// The process exit status: 0 after a normal end, 1 when the run could not start.
// `programs` starts the desktop's programs (notifications, the share sheet's viewer);
// null: the host's own.
int RunGame(const Options& options, const char* executablePath, std::ostream& out,
            std::ostream& err, ProgramRunner* programs = nullptr);

}  // namespace brim
