#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Opening a file in the user's own text editor. The editor is started directly with the file's
// path as one argument, never through a shell, and the program does not wait for it.
namespace wl
{

// The program and arguments of a desktop entry's Exec line for opening `path`: the line is
// split as desktop entries quote it, %f/%F become the path and %u/%U its file URL (each one
// argument), other field codes are dropped, and the path is appended when the line has no file
// code. Empty when the line has no program.
QStringList desktopExecCommand(const QString &exec, const QString &path);

// The command that opens `path` in a text editor: the desktop's default application for plain
// text (a terminal editor inside x-terminal-emulator), else $VISUAL or $EDITOR when it names a
// graphical editor, else xdg-open. Empty when the only editor needs a terminal and there is none.
QStringList editorCommand(const QString &path);

// Starts the editor on `path`; false when nothing could be started.
bool openInEditor(const QString &path);

using ProcessStarter = std::function<bool(const QString &program, const QStringList &args)>;
// Tests: record the commands instead of starting programs (empty: start them again).
// Tests: take this desktop Exec line as the desktop's default text editor (empty: ask the
// desktop again).
void setDefaultTextEditorForTesting(const QString &exec, bool terminal);
void setProcessStarterForTesting(ProcessStarter starter);

} // namespace wl
