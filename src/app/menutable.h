#pragma once

#include <QString>

#include <vector>

// The main window's menus as data: each menu and item with its caption, access key, object
// name and the command it runs. The window builds its menu bar and the toolbar's popup from
// this table.
namespace wl::menus
{

enum class MenuId { File, Sayings, Games, Options, English, Tools, Help, Popup };

// Where a menu opens from.
enum class Where {
    MenuBar, // the menu bar
    Submenu, // the end of the menu listed just before it
    Popup,   // only ever shown as the toolbar's popup
};

enum class Command {
    Separator,
    NewChild,
    EditWords,
    EditSentences,
    CheckForUpdates,
    Exit,
    EditJokes,
    EditIntroductions,
    EditCorrect,
    EditIncorrect,
    SpellingTest,
    WordSearch,
    WordScramble,
    MissedWords,
    HideToolbar,
    SayJokes,
    CharacterHelp,
    CharacterIntros,
    FullScreen,
    EasyRead,
    EnglishUS,
    EnglishUK,
    EnglishCanada,
    EnglishAustralia,
    ChooseCharacters,
    CharacterProperties,
    Progress,
    PrintSheet,
    SaveSheetPdf,
    HelpContent,
    VisitWeb,
    About,
    PopupHideToolbar,
};

struct Item {
    const char *caption; // as shown, without the access key's mark
    char accessKey;      // marked at its first place in the caption; 0 for none
    const char *objectName;
    Command command;
    bool checkable;
    bool checked; // at start
};

struct Menu {
    MenuId id;
    const char *caption;
    char accessKey;
    const char *objectName;
    Where where;
    std::vector<Item> items;
};

// The menus in menu-bar order, each submenu just after its menu, the popup last.
const std::vector<Menu> &mainMenus();

// The caption with '&' before the first place of the access key (none when it has no key or
// the key is not in it).
QString captionWithKey(const char *caption, char accessKey);

} // namespace wl::menus
