#pragma once

#include <QString>

// Where Wordlark keeps its files.
namespace wl
{

// The application folder: WORDLARK_HOME when set, otherwise the folder of the program file.
// Users/, data/, images/, characters/, help/ and the downloads live here.
QString appFolder();
// A path below the application folder ("data/quotes.lst").
QString appPath(const QString &relative);
// The per-user configuration folder: WORDLARK_CONFIG_HOME when set, otherwise
// $XDG_CONFIG_HOME/wordlark (normally ~/.config/wordlark). Created on demand.
QString configFolder();

} // namespace wl
