/*
 * Writes a new week pair by pair. begin resets the in-memory lists, prepare makes the folder and
 * proves it writable, and each add rewrites both files whole from the lists plus the new pair. The
 * lists grow only after both files are written, so they match what this week has put on disk.
 * error() holds the message from the last failing call, and each call clears it first.
 */
#include "words/weekwriter.h"

#include "common/apppaths.h"
#include "common/safefile.h"
#include "words/wordbank.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace wl::wordbank
{

namespace
{
QByteArray fileBytes(const QStringList &entries)
{
    QByteArray out;
    for (const QString &e : entries)
        out += e.toUtf8() + "\r\n";
    return out;
}

// An entry is one line: line ends pasted into it become spaces.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool isEntry(const QString &text)
{
    // A single space counts as no entry, matching what the reader drops when loading.
    return !text.isEmpty() && text != QStringLiteral(" ");
}
} // namespace

void WeekWriter::begin(const QString &folder)
{
    m_folder = folder;
    m_words.clear();
    m_sentences.clear();
    m_error.clear();
}

bool WeekWriter::fail(const QString &path, const QString &why)
{
    m_error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    return false;
}

bool WeekWriter::prepare()
{
    m_error.clear();
    if (m_folder.isEmpty())
        return fail(appPath(QStringLiteral("Users")), QStringLiteral("no child is signed in"));
    if (!safefile::staysInside(m_folder, appFolder()))
        return fail(m_folder, QStringLiteral("the folder leads outside the program's folder"));
    if (!QFileInfo(m_folder).isDir() && !QDir().mkpath(m_folder)) {
        // Name the part of the path that is in the way, if any.
        QString at = m_folder;
        // Walks up the path until a part of it exists. The root is its own absolute path, which
        // stops the loop.
        while (!QFileInfo::exists(at) && QFileInfo(at).absolutePath() != at)
            at = QFileInfo(at).absolutePath();
        return fail(m_folder, QFileInfo(at).isDir()
                                  ? QStringLiteral("the folder cannot be created")
                                  : QDir::toNativeSeparators(at) +
                                        QStringLiteral(" is a file, not a folder"));
    }
    // Opening a temporary file in the folder proves the folder is writable. QTemporaryFile removes
    // the file when probe goes out of scope.
    QTemporaryFile probe(m_folder + QStringLiteral("/words.dat.XXXXXX"));
    if (!probe.open())
        return fail(m_folder, probe.errorString());
    return true;
}

bool WeekWriter::add(const QString &word, const QString &sentence)
{
    m_error.clear();
    const QString w = oneLine(word);
    const QString s = oneLine(sentence);
    if (!isEntry(w) || !isEntry(s)) // stored alone, the two files would fall out of step
        return fail(m_folder, QStringLiteral("a word and its sentence must both be given"));
    if (!safefile::staysInside(m_folder, appFolder()))
        return fail(m_folder, QStringLiteral("the folder leads outside the program's folder"));
    const QString wordsFile = m_folder + QStringLiteral("/words.dat");
    const QString sensFile = m_folder + QStringLiteral("/sens.dat");

    // Sentences first: a word never goes in without its sentence. Should the words then fail,
    // the sentences go back to what they were.
    QByteArray oldSens;
    // A symbolic link counts as present even when it points nowhere, so it goes to readRegular
    // instead of being taken as absent.
    const bool hadSens = QFileInfo::exists(sensFile) || QFileInfo(sensFile).isSymLink();
    QString why;
    if (hadSens && !safefile::readRegular(sensFile, kMaxReadBytes, &oldSens, &why))
        return fail(sensFile, why);
    if (!safefile::replaceWhole(sensFile, fileBytes(m_sentences + QStringList{s}), &why))
        return fail(sensFile, why);
    if (!safefile::replaceWhole(wordsFile, fileBytes(m_words + QStringList{w}), &why)) {
        fail(wordsFile, why);
        if (hadSens)
            safefile::replaceWhole(sensFile, oldSens);
        else
            QFile::remove(sensFile);
        return false;
    }
    m_words << w;
    m_sentences << s;
    return true;
}

} // namespace wl::wordbank
