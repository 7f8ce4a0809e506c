#pragma once

#include <QString>

// Where Wordlark keeps its files.
//
// A copy whose program folder can be written (the build tree, a portable folder) keeps
// everything in that folder. An installed copy (program in <prefix>/bin beside
// <prefix>/share/wordlark, or a program folder it cannot write) reads its pictures, characters
// and help in place from the shared folder and keeps the families' files in a data folder of
// the desktop account, $XDG_DATA_HOME/wordlark. WORDLARK_HOME names the application folder in
// either case.
namespace wl
{

// What the choice of folders depends on, gathered once from the running program.
struct FolderFacts {
    QString programDir; // the folder of the program file
    bool programDirWritable = true;
    QString sharedDir;    // <programDir>/../share/wordlark when that folder exists
    QString homeOverride; // WORDLARK_HOME, empty when unset
    QString dataHome;     // $XDG_DATA_HOME or ~/.local/share
};

// The facts of a program file in `programDir`.
FolderFacts factsFor(const QString &programDir);

struct AppFolders {
    QString app;            // written: Users/, data/, settings.db, downloads
    QString content;        // read only: characters/, images/, help/ and the lists to seed data/
    bool installed = false; // app is a data folder to be seeded from content
};

// The rule above; it does not look at the disk.
AppFolders chooseFolders(const FolderFacts &facts);
// The folders of this program, WORDLARK_HOME read at each call.
AppFolders appFolders();

// The application folder: Users/, data/, settings.db and the downloads live here.
QString appFolder();
// A path below the application folder ("data/quotes.lst").
QString appPath(const QString &relative);
// The folder of the read-only content: the application folder unless installed.
QString contentFolder();
// A path below the content folder ("images/banner.png").
QString contentPath(const QString &relative);
// The per-user configuration folder: WORDLARK_CONFIG_HOME when set, otherwise
// $XDG_CONFIG_HOME/wordlark (normally ~/.config/wordlark). Created on demand.
QString configFolder();

} // namespace wl
