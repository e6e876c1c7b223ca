#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace zenbrio {

// Writes `bytes` to `path` whole or not at all: the data goes to a file without a name in the
// same folder (or, where the file system cannot make one, a hidden temporary file), which
// takes the path's name once it is on the disk, replacing the old file in one step. A crash, a
// stopped run or a full disk therefore never leaves a half-written file behind, and an old
// file survives a failed write.
//
// The new name is made durable at once (the folder is synced), or, with FolderSync::Later, by
// the caller's own syncFolder once a whole batch of files is written: the file's bytes are on
// the disk before its name either way, so that after a crash each file is whole or absent.
enum class FolderSync { Now, Later };
bool writeWholeFile(const std::string& path, const std::string& bytes,
                    FolderSync folderSync = FolderSync::Now);

// Makes the names given in `folder` durable (the folder itself on the disk).
void syncFolder(const std::string& folder);

// The whole content of an ordinary file (symlinks followed) of at most `limit` bytes, or false
// when it cannot be read, is no ordinary file or is larger: then nothing of it is read.
bool readWholeFile(const std::string& path, std::string& bytes,
                   uint64_t limit = std::numeric_limits<uint64_t>::max());

}  // namespace zenbrio
