#pragma once

#include <optional>
#include <string>

#include "core/charset/char_groups.h"
#include "core/charset/own_chars.h"
#include "core/database/char_data_base.h"
#include "core/shape/glyph_layout_bytes.h"

namespace zenbrio::cli {

// Where the run's database comes from: a file given by name, or the selection's file under
// CharDataBase, built and saved there first when it is missing.
struct DataBaseChoice {
  std::string basePath;
  GroupChecks checks{};
  std::string file;       // empty: the selection's file
  bool tellBuilt = true;  // whether a database built and saved is told
  // Characters of one's own in place of the groups: their database under a name of their own.
  std::optional<CharDataBase> ownList;
};

// Why a --chars text cannot make a database, in the run's language; nothing when it can.
std::optional<std::string> ownCharsFault(const OwnCharList& own);

// The path the database of a choice is read from.
std::string dataBasePath(const DataBaseChoice& choice);

// The database of a choice, or nothing after telling on standard error why it cannot be read.
// A build is told there too, and a build that cannot be saved still serves this run. A database
// read from its file sets `readFrom` to the size and content hash of the bytes read, which
// the layouts kept beside it are checked against.
std::optional<CharDataBase> obtainDataBase(const DataBaseChoice& choice,
                                           std::optional<FileIdentity>& readFrom);

}  // namespace zenbrio::cli
