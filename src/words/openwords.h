#pragma once

namespace wl
{

class frmMain;

// Loads the current child's word bank into the main window's word list (List1) and sentence
// list (List3) and sets the count of saved words. Missing files are created empty.
void OpenWords(frmMain *w);

} // namespace wl
