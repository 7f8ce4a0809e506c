#pragma once

#include <QMessageBox>
#include <functional>

namespace wl
{

// Every message box of the program goes through here: it is written to the transcript with
// the button pressed, and tests can answer it without a dialog.
QMessageBox::StandardButton msgBox(QWidget *parent, const QString &title, const QString &text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::Icon icon = QMessageBox::Information);

using MessageBoxAnswerer = std::function<QMessageBox::StandardButton(
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons)>;
// Tests: answer every message box with this function instead of showing it (empty: show again).
void setMessageBoxAnswererForTesting(MessageBoxAnswerer answerer);

} // namespace wl
