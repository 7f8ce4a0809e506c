#pragma once

#include "common/apppaths.h"

#include <QString>

namespace wl
{

// Makes the application folder of an installed copy ready: creates it, makes sure it can be
// written and seeds data/ from the content folder (the sayings lists become the family's own
// copies). A start that was cut short is completed: the seeding marker is written last, and
// each file is copied under a temporary name and then renamed, so a list found in place is
// whole. A portable copy is left alone. Returns an empty text when the folder is ready,
// otherwise one sentence for the user that names the folder and the reason.
QString prepareAppFolder(const AppFolders &folders);

// The file that marks a finished seeding, below the application folder.
inline constexpr char kSeededMarker[] = ".wordlark-seeded";

} // namespace wl
