#pragma once

namespace wl
{

struct Session;

// Loads the current child's word bank into the session's words and sentences and sets the
// count of saved words. Missing files are created empty.
void OpenWords(Session &session);

} // namespace wl
