#pragma once

#include "characters/sayings.h"

#include <QObject>

namespace wl
{

class MainScreen;
class RoleCharacters;

// The "Edit sayings" menu: each command opens one list in the text editor.
class SayingsCommands : public QObject
{
    Q_OBJECT
public:
    SayingsCommands(MainScreen &screen, RoleCharacters &roles, QObject *parent);

    void mnurob_Click();
    void mnuintro_Click();
    void mnucor_Click();
    void mnuincor_Click();

private:
    void edit(SayingsList which);
    MainScreen &m_screen;
    RoleCharacters &m_roles;
};

// The prelude of every command that opens files in the text editor (characters unloaded, the
// screen cleared, help topic 1), then the editor on the files, without waiting for it.
void editInTextEditor(MainScreen &screen, RoleCharacters &roles, const QStringList &paths);

} // namespace wl
