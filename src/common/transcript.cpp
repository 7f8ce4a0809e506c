/*
 * Appends tab-separated lines to a transcript file named by WORDLARK_TRANSCRIPT or by a test
 * override. Each public call builds its fields and hands them to append. append prefixes the
 * milliseconds since the clock first started, cleans every field, and opens the file in append
 * mode for that one line. When no file is named, nothing is written.
 */
#include "common/transcript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

namespace wl::transcript
{

namespace
{
QString g_testFile;
bool g_testFileSet = false;

QElapsedTimer &clock()
{
    // The lambda starts the timer on first use, so elapsed times count from the first call of
    // clock().
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

QString path()
{
    return g_testFileSet ? g_testFile : qEnvironmentVariable("WORDLARK_TRANSCRIPT");
}

QString clean(QString field)
{
    for (QChar &c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return field;
}

void append(const QStringList &fields)
{
    const QString file = path();
    if (file.isEmpty())
        return;
    QStringList out;
    out << QString::number(clock().elapsed());
    for (const QString &f : fields)
        out << clean(f);
    QFile f(file);
    // If the file cannot be opened, the line is dropped without any report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((out.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}
} // namespace

bool enabled()
{
    return !path().isEmpty();
}

void request(const QString &window, const QString &characterId, const QString &operation,
             const QString &argument, bool failed)
{
    QStringList fields{window, characterId, operation, argument};
    if (failed)
        fields << QStringLiteral("failed");
    append(fields);
}

void messageBox(const QString &title, const QString &text, const QString &button)
{
    append({QStringLiteral("MessageBox"), title, text, button});
}

void setFileForTesting(const QString &file)
{
    // Calling clock() here starts the timer no later than the override, before the test's first
    // line.
    clock();
    g_testFile = file;
    // An empty name clears the flag, so path() reads the environment again.
    g_testFileSet = !file.isEmpty();
}

} // namespace wl::transcript
