#pragma once

#include <QObject>

namespace wl
{

class frmMain;

// Fetches the news bulletin for the current child.
class NewsFetch : public QObject
{
    Q_OBJECT
public:
    explicit NewsFetch(frmMain *w);

    void GetNews();

private:
    frmMain *w;
};

} // namespace wl
