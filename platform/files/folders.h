#pragma once

#include <string>

namespace zenbrio {

// Makes the folder `path`, whose parent must exist. True when it was made, and as well when a
// folder is there after the attempt: runs started side by side in a new base folder make the
// same folders at once, and each of them goes on.
bool makeFolder(const std::string& path);

}  // namespace zenbrio
