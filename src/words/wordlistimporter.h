#pragma once

#include "words/wordlistimport.h"

#include <QObject>
#include <functional>

class QPushButton;

namespace wl
{

class MainScreen;
class NewWeek;

// The word entry screen's "Import..." and "Paste list" buttons: a list from school, read from
// a file or the clipboard, previewed, then stored as if each pair had been typed.
class WordListImporter : public QObject
{
    Q_OBJECT
public:
    WordListImporter(MainScreen &screen, NewWeek &newWeek, QObject *parent);

    void cmdImport_Click();
    void cmdPaste_Click();
    // Shows the preview of a parsed list and stores what the user accepts. Returns the number
    // of pairs stored.
    int preview(const wordimport::ImportResult &result);

    QPushButton *cmdImport = nullptr;
    QPushButton *cmdPaste = nullptr;

    // Tests: stand-in for the open-file dialog (the path chosen, empty to cancel).
    static void setFileChooserForTesting(std::function<QString()> chooser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    MainScreen &m_screen;
    NewWeek &m_newWeek;
};

} // namespace wl
