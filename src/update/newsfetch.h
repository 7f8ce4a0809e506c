#pragma once

#include <QObject>

namespace wl
{

class frmMain;

// Fetches the news bulletin for the current child and hands a new one to the greeting
// (ProgramState::newsFlag and frmMain::Text2).
class NewsFetch : public QObject
{
    Q_OBJECT
public:
    explicit NewsFetch(frmMain *w);

    // Runs each time the main window becomes active and after a change of child. The window keeps
    // painting meanwhile; a server that cannot be reached costs at most the connect time-out.
    void GetNews();

private:
    frmMain *w;
};

} // namespace wl
