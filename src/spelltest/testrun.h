#pragma once

#include <QObject>

namespace wl {

class frmMain;

// The spelling test: dictation, answers, repeats.
class TestRun : public QObject
{
    Q_OBJECT
public:
    explicit TestRun(frmMain *w);

    void mnuspelltest_Click();
    void CMDOLD_Click();
    void STARTQUIZ();
    void BEGINWORD();
    void ASKWORD();
    void CMDCON2_Click();
    void CMDRPT_Click();
    void TESTWORD_Click();

private:
    frmMain *w;
};

} // namespace wl
