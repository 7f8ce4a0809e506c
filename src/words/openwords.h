#pragma once

#include <QString>

namespace wl
{

struct Session;

// Loads the current child's word bank into the session's words and sentences and sets the
// count of saved words. Missing files are created empty.
// Returns false when a file exists but cannot be read, with `problem` saying which and why for
// a message to the parent: the bank is then not known to be empty, and nothing should start
// or overwrite it.
bool OpenWords(Session &session, QString *problem = nullptr);

} // namespace wl
