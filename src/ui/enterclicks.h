#pragma once

class QAbstractButton;
class QWidget;

// Return and Enter click the focused button, as Space does. Qt does this only for push buttons
// inside a dialog; the main window and the game windows are not dialogs, and a tool button never
// takes Enter, so a child moving with Tab would find buttons that do nothing.
namespace wl::keys
{

void enterClicks(QAbstractButton *button);
// Every button inside `root` as it stands now.
void enterClicksInside(QWidget *root);

} // namespace wl::keys
