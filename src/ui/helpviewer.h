#pragma once

#include <QDialog>

class QTextBrowser;

namespace wl
{

// Wordlark's own help viewer: the help pages under <app folder>/help, one page per help topic
// (1 main window, 4 about box, 5 new week, 6 the test, 7 games, 8 choosing characters).
class HelpViewer : public QDialog
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);
    void showTopic(int topic);
    QString currentPage() const; // the file name of the page shown

    // The page of a help topic, relative to the help folder; the contents page for unknown
    // topics.
    static QString pageForTopic(int topic);

private:
    QTextBrowser *m_browser;
};

// Opens the help viewer (one for the whole program) on a topic and brings it to the front.
void showHelp(int topic, QWidget *parent = nullptr);
// The viewer, when it is open (tests).
HelpViewer *openHelpViewer();

} // namespace wl
