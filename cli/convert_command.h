#pragma once

namespace zenbrio::cli {

// The whole command: 0 when every picture was converted, 1 when any failed or the database
// could not be had, 2 for a usage error.
int runConvert(int argc, char** argv);

}  // namespace zenbrio::cli
