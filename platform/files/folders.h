#pragma once

#include <string>

namespace zenbrio {

// Makes the folder `path`, whose parent must exist. True when it was made, and as well when a
// folder is there after the attempt: runs started side by side in a new base folder make the
// same folders at once, and each of them goes on.
bool makeFolder(const std::string& path);

// How the window, the command and the start folder make the folders they work in. An entry of
// that name already there, even a dangling link, is left as it is and counts as present: its
// user finds out what it is. With Parents::Made the missing parents are made first, in turn.
enum class Parents { MustExist, Made };
enum class FolderMade { AlreadyThere, Made, Failed };
FolderMade makeWorkingFolder(const std::string& path, Parents parents);

}  // namespace zenbrio
