/*
 * Works out and starts the command that opens a file in a text editor. editorCommand tries the
 * desktop's default plain-text application, found by asking xdg-mime once and reading that
 * application's desktop entry, then a graphical $VISUAL or $EDITOR, then xdg-open. Desktop Exec
 * lines are split and their field codes replaced by desktopExecCommand, so the path always goes in
 * as a single argument. Two test hooks replace the default editor and the process starter; both
 * are file-scope state read on every call.
 */
#include "ui/editorlaunch.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <optional>

namespace wl
{

namespace
{

// When set, every start goes through it instead of QProcess.
ProcessStarter g_starter;

// Splits an Exec value into arguments: spaces separate them, double quotes group them, and a
// backslash inside quotes escapes the next character.
QStringList splitExec(const QString &exec)
{
    QStringList args;
    QString cur;
    bool inQuotes = false, have = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                cur += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            // Setting have on an opening quote means "" still yields one empty argument.
            inQuotes = have = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (have)
                args << cur;
            cur.clear();
            have = false;
        } else {
            // Outside quotes a backslash is an ordinary character.
            cur += c;
            have = true;
        }
    }
    if (have)
        args << cur;
    return args;
}

// The string escapes of a desktop entry value (\s, \n, \t, \r, \\).
QString unescapeValue(const QString &v)
{
    QString out;
    for (int i = 0; i < v.size(); ++i) {
        if (v.at(i) != QLatin1Char('\\') || i + 1 >= v.size()) {
            out += v.at(i);
            continue;
        }
        const char n = v.at(++i).toLatin1();
        switch (n) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        // An unknown escape keeps its backslash ("\x" stays "\x"); a backslash at the very end is
        // copied as it is by the test above.
        default:
            out += QLatin1Char('\\');
            out += v.at(i);
            break;
        }
    }
    return out;
}

struct DesktopExec {
    QString exec;
    bool terminal = false; // the program needs a terminal to run in
};

// Reads only keys in the [Desktop Entry] group; a later Exec or Terminal line overrides an earlier
// one, and an unreadable file gives an empty exec.
DesktopExec execOfDesktopFile(const QString &file)
{
    DesktopExec out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            out.exec = unescapeValue(line.mid(5));
        else if (inEntry && line.startsWith(QLatin1String("Terminal=")))
            out.terminal = line.mid(9).trimmed() == QLatin1String("true");
    }
    return out;
}

// The desktop's default application for plain text, as its Exec line (asked once per run, with
// a bound on the wait).
std::optional<DesktopExec> g_defaultForTesting;

DesktopExec defaultTextEditorExec()
{
    // The test value is checked before the cached one, so setting it takes effect even after the
    // desktop was asked.
    if (g_defaultForTesting)
        return *g_defaultForTesting;
    // The lambda runs once per process; every later call returns its result, including an empty
    // result after a failure.
    static const DesktopExec exec = [] {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            return DesktopExec();
        QProcess p;
        p.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
        // After a 2 s timeout the process is killed and given 500 ms to end, and the answer counts
        // as none.
        if (!p.waitForFinished(2000)) {
            p.kill();
            p.waitForFinished(500);
            return DesktopExec();
        }
        const QString id = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        // An id containing a slash would let locate reach outside the applications folders, so it
        // is refused.
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            return DesktopExec();
        const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        return file.isEmpty() ? DesktopExec() : execOfDesktopFile(file);
    }();
    return exec;
}

bool isGraphicalEditor(const QString &program)
{
    static const QStringList known = {
        QStringLiteral("gedit"),      QStringLiteral("gnome-text-editor"),
        QStringLiteral("kate"),       QStringLiteral("kwrite"),
        QStringLiteral("mousepad"),   QStringLiteral("xed"),
        QStringLiteral("pluma"),      QStringLiteral("leafpad"),
        QStringLiteral("featherpad"), QStringLiteral("geany"),
        QStringLiteral("gvim"),       QStringLiteral("code"),
        QStringLiteral("xedit"),      QStringLiteral("l3afpad"),
        QStringLiteral("emacs")};
    // Compares the file name only, so "/usr/bin/kate" and "kate" both count.
    return known.contains(QFileInfo(program).fileName());
}

bool start(const QString &program, const QStringList &args)
{
    if (g_starter)
        return g_starter(program, args);
    return QProcess::startDetached(program, args);
}

} // namespace

QStringList desktopExecCommand(const QString &exec, const QString &path)
{
    const QStringList parts = splitExec(exec);
    // A line whose first word is a field code names no program.
    if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('%')))
        return {}; // no program to run
    QStringList out;
    bool placed = false;
    for (const QString &part : parts) {
        if (part == QLatin1String("%f") || part == QLatin1String("%F")) {
            out << path;
            placed = true;
            continue;
        }
        if (part == QLatin1String("%u") || part == QLatin1String("%U")) {
            out << QUrl::fromLocalFile(path).toString();
            placed = true;
            continue;
        }
        // Other field codes inside an argument are dropped; "%%" is a percent sign.
        QString arg;
        // Example: "--file=%f" inside one word becomes "--file=" because the code and its letter
        // are dropped; a lone "%" at the end of a word is kept.
        for (int i = 0; i < part.size(); ++i) {
            if (part.at(i) == QLatin1Char('%') && i + 1 < part.size()) {
                if (part.at(++i) == QLatin1Char('%'))
                    arg += QLatin1Char('%');
            } else {
                arg += part.at(i);
            }
        }
        // A word that was nothing but field codes vanishes rather than leaving an empty argument.
        if (!arg.isEmpty())
            out << arg;
    }
    // Happens for a line like `""`, whose one argument is empty.
    if (out.isEmpty())
        return {};
    if (!placed)
        out << path;
    return out;
}

QStringList editorCommand(const QString &path)
{
    const DesktopExec def = defaultTextEditorExec();
    if (!def.exec.isEmpty()) {
        const QStringList cmd = desktopExecCommand(def.exec, path);
        // The program must be on PATH; otherwise the other choices are tried.
        if (!cmd.isEmpty() && !QStandardPaths::findExecutable(cmd.first()).isEmpty()) {
            if (!def.terminal)
                return cmd;
            // A terminal editor (vim, nano) runs in a terminal window of its own, never in
            // whatever terminal the program was started from.
            if (!QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty())
                return QStringList{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e")} +
                       cmd;
        }
    }
    // A value with a space, such as "code --wait", is refused, since it would be taken as one
    // program name.
    for (const char *var : {"VISUAL", "EDITOR"}) {
        const QString program = qEnvironmentVariable(var).trimmed();
        if (!program.isEmpty() && !program.contains(QLatin1Char(' ')) &&
            isGraphicalEditor(program) && !QStandardPaths::findExecutable(program).isEmpty())
            return {program, path};
    }
    // xdg-open would start the same terminal editor without a terminal.
    if (def.terminal)
        return {};
    return {QStringLiteral("xdg-open"), path};
}

bool openInEditor(const QString &path)
{
    QStringList cmd = editorCommand(path);
    if (cmd.isEmpty())
        return false;
    // The first element is the program; the rest, ending with the path or its URL, are its
    // arguments.
    const QString program = cmd.takeFirst();
    return start(program, cmd);
}

void setDefaultTextEditorForTesting(const QString &exec, bool terminal)
{
    // An empty exec clears the override, so the cached desktop answer is used again.
    if (exec.isEmpty())
        g_defaultForTesting.reset();
    else
        g_defaultForTesting = DesktopExec{exec, terminal};
}

void setProcessStarterForTesting(ProcessStarter starter)
{
    g_starter = std::move(starter);
}

} // namespace wl
