#pragma once

#include <QObject>

namespace wl
{

struct Session;

// Fetches the news bulletin for the current child and hands a new one to the greeting
// (the session's news text).
class NewsFetch : public QObject
{
    Q_OBJECT
public:
    NewsFetch(Session &session, QObject *parent);

    // Runs each time the main window becomes active and after a change of child. The window keeps
    // painting meanwhile; a server that cannot be reached costs at most the connect time-out.
    void GetNews();

private:
    Session &m_session;
};

} // namespace wl
