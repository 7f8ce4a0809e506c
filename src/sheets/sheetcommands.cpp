/*
 * Menu handlers that fetch the signed-in user's words and pass a drawing function to the sheet
 * output code, for printing or for a PDF. Both go through sheetWords, which already shows a
 * message when the list is empty, so each handler simply returns in that case. The drawer lambdas
 * capture the words and the user name by value.
 */
#include "sheets/sheetcommands.h"

#include "settings/programstate.h"
#include "sheets/practicesheet.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/usernames.h"
#include "words/wordbank.h"

namespace wl
{

SheetCommands::SheetCommands(MainScreen &screen, QObject *parent)
    : QObject(parent), m_screen(screen)
{
}

QStringList SheetCommands::sheetWords()
{
    const QString user = ProgramState::instance().currentUser;
    QStringList words;
    // A name that fails the check gives an empty list and the same "No Words" message as a user
    // with no saved words.
    if (isSafeUserName(user))
        words = wordbank::readEntries(wordbank::wordsPath(user)).mid(0, 99);
    if (words.isEmpty())
        msgBox(m_screen.screenWindow(), QStringLiteral("No Words"),
               QStringLiteral("There are no words saved to this computer, please enter them "
                              "first."));
    return words;
}

void SheetCommands::mnusheet_Click()
{
    const QStringList words = sheetWords();
    if (words.isEmpty())
        return;
    const QString child = ProgramState::instance().currentUser;
    sheets::printSheet(
        m_screen.screenWindow(), QStringLiteral("Practice sheet"),
        [words, child](sheets::PageCanvas &c) { sheets::drawPracticeSheet(c, words, child); });
}

void SheetCommands::mnusheetpdf_Click()
{
    const QStringList words = sheetWords();
    if (words.isEmpty())
        return;
    const QString child = ProgramState::instance().currentUser;
    // The user name becomes part of the suggested file name; savePdf places it in the home folder.
    sheets::savePdf(
        m_screen.screenWindow(), child + QStringLiteral("-practice-sheet.pdf"),
        [words, child](sheets::PageCanvas &c) { sheets::drawPracticeSheet(c, words, child); });
}

} // namespace wl
