#pragma once

#include <QObject>

namespace wl {

class frmMain;

// Entering a new week of words and sentences.
class NewWeek : public QObject
{
    Q_OBJECT
public:
    explicit NewWeek(frmMain *w);

    void CMDNEW_Click();
    void CMDNEXT_Click();
    void CMDDONE_Click();

private:
    frmMain *w;
};

} // namespace wl
