// The word bank reader: words.dat and sens.dat as one input, split at "@@sens@@".
// Promises: reading in pieces gives what reading at once gives; no entry is empty, a lone
// space or holds a CR; the files read back as parsed; an entry written back comes back as one
// entry (or none when it is blank), so words and sentences written in pairs stay paired.
#include "fuzzsupport.h"
#include "words/wordbank.h"

#include <QDir>

using namespace wl;

namespace
{

const QString kUser = QStringLiteral("fuzz");

QStringList inPieces(const QByteArray &text, qsizetype piece)
{
    wordbank::EntryReader reader;
    for (qsizetype at = 0; at < text.size() && !reader.full(); at += piece)
        reader.feed(text.constData() + at, qMin(piece, text.size() - at));
    reader.finish();
    return reader.takeEntries();
}

// What appendEntry stores for a text: line ends become spaces; blank texts store nothing.
QString stored(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void checkFile(const QByteArray &text, const QStringList &entries)
{
    fuzz::expect(entries.size() <= wordbank::kMaxEntries, "entries stay within the cap");
    for (const QString &e : entries) {
        fuzz::expect(!e.isEmpty() && e != QLatin1String(" "), "no blank entry");
        fuzz::expect(!e.contains(QLatin1Char('\r')), "no entry holds a CR");
    }
    fuzz::expect(inPieces(text, 1) == entries, "one byte at a time reads the same");
    fuzz::expect(inPieces(text, 1 + text.size() % 7) == entries, "pieces read the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("WORDLARK_HOME", fuzz::scratchFolder().toUtf8());
    QDir().mkpath(wordbank::userFolder(kUser));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> files = fuzz::splitInput(fuzz::bytesOf(data, size), "@@sens@@", 2);
    const QStringList words = wordbank::parseEntries(files[0]);
    const QStringList sens = wordbank::parseEntries(files[1]);
    checkFile(files[0], words);
    checkFile(files[1], sens);

    const QString wordsPath = wordbank::wordsPath(kUser), sensPath = wordbank::sensPath(kUser);
    fuzz::writeFile(wordsPath, files[0]);
    fuzz::writeFile(sensPath, files[1]);
    const wordbank::Bank bank = wordbank::load(kUser);
    fuzz::expect(bank.words == words && bank.sentences == sens, "the files read as parsed");

    // Written back pair by pair, the bank reads back in the same pairs.
    wordbank::startEmptyBank(kUser);
    QStringList wantWords, wantSens;
    for (qsizetype i = 0; i < qMin(words.size(), sens.size()); ++i) {
        const QString w = stored(words[i]), s = stored(sens[i]);
        if (w.isEmpty() || w == QLatin1String(" ") || s.isEmpty() || s == QLatin1String(" "))
            continue;
        fuzz::expect(wordbank::appendEntry(wordsPath, words[i]) &&
                         wordbank::appendEntry(sensPath, sens[i]),
                     "an entry can be appended");
        wantWords << w;
        wantSens << s;
    }
    const wordbank::Bank back = wordbank::load(kUser);
    fuzz::expect(back.words == wantWords && back.sentences == wantSens,
                 "pairs written back read back in the same pairs");
    return 0;
}
