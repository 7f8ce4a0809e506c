/*
 * Holds the main window's menus as one constant table, built on the first call and shared by
 * reference afterwards, and turns a caption plus its access key into the '&'-marked text a menu
 * shows. The table's order carries meaning: the English entry, marked as a submenu, comes right
 * after Options, so it attaches to the end of that menu. The popup entry comes last.
 * captionWithKey is applied to the caption and key fields of both Menu and Item entries.
 */
#include "app/menutable.h"

namespace wl::menus
{

// The table is a function-local static, so it is built once on first use, with initialisation that
// is thread-safe in C++11 and later. The returned reference stays valid for the rest of the
// program. In each item the fifth field makes it checkable and the sixth sets its starting check.
// Separators have an empty caption and key 0, so captionWithKey gives them an empty string.
const std::vector<Menu> &mainMenus()
{
    using C = Command;
    // Every item exists from the start; the three option items start checked. The English
    // items are marked once a child signs in.
    static const std::vector<Menu> menus = {
        {MenuId::File,
         "File",
         'F',
         "mnufile",
         Where::MenuBar,
         {{"New", 'N', "mnunew", C::NewChild, false, false},
          {"Edit words", 'E', "mnuwords", C::EditWords, false, false},
          {"Edit Sentenses", 'S', "mnueditsen", C::EditSentences, false, false},
          {"", 0, "mnuspace1", C::Separator, false, false},
          {"Check for updates", 'C', "mnuchk", C::CheckForUpdates, false, false},
          {"Exit", 'E', "mnuexit", C::Exit, false, false}}},
        {MenuId::Sayings,
         "Edit sayings",
         'E',
         "mnusay",
         Where::MenuBar,
         {{"Jokes", 'J', "mnurob", C::EditJokes, false, false},
          {"Introductions", 'n', "mnuintro", C::EditIntroductions, false, false},
          {"Correct sayings", 'C', "mnucor", C::EditCorrect, false, false},
          {"Incorrect sayings", 'I', "mnuincor", C::EditIncorrect, false, false}}},
        {MenuId::Games,
         "Games",
         'G',
         "mnugames",
         Where::MenuBar,
         {{"Spelling test", 'S', "mnuspelltest", C::SpellingTest, false, false},
          {"Word search", 'W', "mnusearch", C::WordSearch, false, false},
          {"Word scramble", 'o', "mnuscramble", C::WordScramble, false, false},
          {"Missed words", 'M', "mnumissed", C::MissedWords, false, false}}},
        {MenuId::Options,
         "Options",
         'O',
         "mnuopt",
         Where::MenuBar,
         {{"Hide toolbar", 'H', "mnuhide", C::HideToolbar, true, false},
          {"Say jokes before test", 'j', "mnujoke", C::SayJokes, true, true},
          {"Character help before test", 'b', "mnucharhelp", C::CharacterHelp, true, true},
          {"Character intros before mini games", 'i', "mnuintroon", C::CharacterIntros, true, true},
          {"Full screen", 'F', "mnufullscreen", C::FullScreen, true, false},
          {"Easy-read letters", 'l', "mnueasyread", C::EasyRead, true, false}}},
        {MenuId::English,
         "English",
         'E',
         "mnuenglish",
         Where::Submenu,
         {{"American English", 'A', "mnuenglish(en_US)", C::EnglishUS, true, false},
          {"British English", 'B', "mnuenglish(en_GB)", C::EnglishUK, true, false},
          {"Canadian English", 'C', "mnuenglish(en_CA)", C::EnglishCanada, true, false},
          {"Australian English", 'u', "mnuenglish(en_AU)", C::EnglishAustralia, true, false}}},
        {MenuId::Tools,
         "Tools",
         'T',
         "mnutools1",
         Where::MenuBar,
         {{"Choose characters", 'C', "mnuchar", C::ChooseCharacters, false, false},
          {"Set agent properties", 'a', "mnusetprop", C::CharacterProperties, false, false},
          {"", 0, "mnuspace3", C::Separator, false, false},
          {"Progress", 'P', "mnuprogress", C::Progress, false, false},
          {"Print practice sheet...", 'r', "mnusheet", C::PrintSheet, false, false},
          {"Save practice sheet as PDF...", 'D', "mnusheetpdf", C::SaveSheetPdf, false, false}}},
        {MenuId::Help,
         "Help",
         'H',
         "mnuhelp",
         Where::MenuBar,
         {{"Content", 'C', "mnuhelpcontent", C::HelpContent, false, false},
          {"Visit us on the web", 'V', "mnuvisit", C::VisitWeb, false, false},
          {"", 0, "mnuspace2", C::Separator, false, false},
          {"About", 'A', "mnuabout", C::About, false, false}}},
        {MenuId::Popup,
         "mnupopup",
         'm',
         "mnupop",
         Where::Popup,
         {{"Hide toolbar", 0, "mnuhidetbar", C::PopupHideToolbar, false, false}}},
    };
    return menus;
}

// The caption is read as Latin-1, so only characters in that range come through unchanged.
QString captionWithKey(const char *caption, char accessKey)
{
    QString text = QString::fromLatin1(caption);
    // A key of 0 skips the search, so nothing is marked. The search is case-sensitive and finds
    // the first match. For example, "Introductions" with 'n' finds index 1 and gives
    // "I&ntroductions", and "Word scramble" with 'o' gives "W&ord scramble". A key that does not
    // occur in that exact case yields -1 and leaves the caption unmarked.
    const qsizetype at = accessKey ? text.indexOf(QLatin1Char(accessKey)) : -1;
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    return text;
}

} // namespace wl::menus
