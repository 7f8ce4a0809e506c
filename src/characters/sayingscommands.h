#pragma once

#include "characters/sayings.h"

#include <QObject>

namespace wl
{

class frmMain;

// The "Edit sayings" menu: each command opens one list in the text editor.
class SayingsCommands : public QObject
{
    Q_OBJECT
public:
    explicit SayingsCommands(frmMain *w);

    void mnurob_Click();
    void mnuintro_Click();
    void mnucor_Click();
    void mnuincor_Click();

private:
    void edit(SayingsList which);
    frmMain *w;
};

// The prelude of every command that opens files in the text editor (characters unloaded, the
// screen cleared, help topic 1), then the editor on the files, without waiting for it.
void editInTextEditor(frmMain *w, const QStringList &paths);

// One pick operation on the main window: quotetxt := a saying of the list when one can be
// picked (possibly empty), otherwise quotetxt is left as it was.
void PickQuote(frmMain *w);
void PickIntro(frmMain *w);
void PickCorrect(frmMain *w);
void PickWrong(frmMain *w);

// What the test does before speaking a saying: while quotetxt is empty, pick from the list.
// The loop is bounded; quotetxt stays empty when the list gives nothing.
void pickWhileEmpty(frmMain *w, SayingsList which, RandomSource &rng = programRandom());

} // namespace wl
