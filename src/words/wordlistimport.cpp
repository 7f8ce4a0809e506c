/*
 * Turns the bytes of a school word list into word and sentence pairs, plus the lines that gave
 * none, each with its reason. parseWordListImport checks the size and decodes the bytes: as UTF-16
 * when a byte-order mark says so, or else as UTF-8 one line at a time, so each line carries its
 * own flag for bytes that could not be read. It then sends every non-blank line through parseLine,
 * which reads the word, the separator and the sentence, honouring double quotes. readWordListFile
 * only reads the file, at most one byte past the size limit, and hands the bytes on. Line numbers
 * count every line, blank ones included.
 */
#include "words/wordlistimport.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace wl::wordimport
{

namespace
{

// Rejected lines are shown cut to this many characters, with "..." added, so a 130-character line
// shows its first 120.
constexpr qsizetype kShownChars = 120;

QString shown(const QString &line)
{
    return line.size() > kShownChars ? line.left(kShownChars) + QStringLiteral("...") : line;
}

// A tab separates the word from the sentence, so it counts as text; any other control character
// makes the line unusable.
bool isControl(QChar c)
{
    return c != QLatin1Char('\t') && (c.category() == QChar::Other_Control);
}

// Reads a field that begins with a quote at `from`; `end` gets the index after the closing
// quote. False when the quote is never closed.
bool readQuoted(const QString &line, qsizetype from, QString *out, qsizetype *end)
{
    QString text;
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('"')) {
            text += line.at(i);
            continue;
        }
        // A doubled quote is one literal quote, and both characters are consumed. A single quote
        // closes the field. For "say ""hi""", x the text is say "hi" and end is the index of the
        // comma.
        if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
            text += QLatin1Char('"');
            ++i;
            continue;
        }
        *out = text;
        *end = i + 1;
        return true;
    }
    // The line ran out before any lone quote.
    return false;
}

bool isHeading(const QString &word, const QString &sentence)
{
    static const QStringList words{QStringLiteral("word"), QStringLiteral("words"),
                                   QStringLiteral("spelling word"),
                                   QStringLiteral("spelling words")};
    static const QStringList sentences{QStringLiteral("sentence"), QStringLiteral("sentences"),
                                       QStringLiteral("example sentence"),
                                       QStringLiteral("example")};
    // Both cells must match, compared in lower case, so "Word, Sentence" is taken as a heading
    // while "word, The dog ran." stays a pair.
    return words.contains(word.toLower()) && sentences.contains(sentence.toLower());
}

// One line: a pair, or the reason it is none.
bool parseLine(const QString &raw, ImportPair *pair, QString *reason)
{
    // The check runs before trimming, so control characters that trimmed() would strip from either
    // end still reject the line.
    for (QChar c : raw)
        if (isControl(c)) {
            *reason = QStringLiteral("This line holds characters that are not text.");
            return false;
        }
    const QString line = raw.trimmed();
    QString word;
    qsizetype rest = 0;
    if (line.startsWith(QLatin1Char('"'))) {
        qsizetype end = 0;
        if (!readQuoted(line, 0, &word, &end)) {
            *reason = QStringLiteral("A quote is opened but never closed.");
            return false;
        }
        // Only spaces may stand between the closing quote and the comma or tab. rest then points
        // past the separator, or at the end of the line when nothing follows the word, which
        // leaves the sentence empty.
        while (end < line.size() && line.at(end) == QLatin1Char(' '))
            ++end;
        if (end < line.size() && line.at(end) != QLatin1Char(',') &&
            line.at(end) != QLatin1Char('\t')) {
            *reason = QStringLiteral("There is text between the quoted word and the comma.");
            return false;
        }
        rest = end < line.size() ? end + 1 : end;
    } else {
        // The first tab wins over any comma, so "cat<tab>A cat, a dog." keeps the comma in its
        // sentence. Without a tab, only the first comma splits, and later commas stay in the
        // sentence.
        qsizetype sep = line.indexOf(QLatin1Char('\t'));
        if (sep < 0)
            sep = line.indexOf(QLatin1Char(','));
        // With neither separator the whole line is the word, and rest sits at the end, so the
        // sentence comes out empty and is rejected below.
        word = sep < 0 ? line : line.left(sep);
        rest = sep < 0 ? line.size() : sep + 1;
    }
    word = word.trimmed();

    // The sentence may be quoted on its own, whether or not the word was.
    QString sentence = line.mid(rest).trimmed();
    if (sentence.startsWith(QLatin1Char('"'))) {
        QString quoted;
        qsizetype end = 0;
        if (!readQuoted(sentence, 0, &quoted, &end)) {
            *reason = QStringLiteral("A quote is opened but never closed.");
            return false;
        }
        // Columns a spreadsheet adds after the sentence are left empty; anything else is not
        // part of the pair.
        const QString after = sentence.mid(end);
        for (QChar c : after)
            if (!c.isSpace() && c != QLatin1Char(',') && c != QLatin1Char('\t')) {
                *reason = QStringLiteral("There is text after the quoted sentence.");
                return false;
            }
        sentence = quoted.trimmed();
    } else {
        // Empty columns that a spreadsheet adds at the end of a row.
        while (!sentence.isEmpty() &&
               (sentence.endsWith(QLatin1Char(',')) || sentence.endsWith(QLatin1Char('\t')) ||
                sentence.back().isSpace()))
            sentence.chop(1);
    }
    // Tabs still inside the sentence become spaces: "cat<tab>The cat<tab>sat." gives "The cat
    // sat.".
    sentence.replace(QLatin1Char('\t'), QLatin1Char(' '));

    // The order of the checks decides which reason the user sees: a missing word is reported
    // before a missing sentence, and lengths are checked before the heading test.
    if (word.isEmpty()) {
        *reason = QStringLiteral("There is no word before the comma.");
        return false;
    }
    if (sentence.isEmpty()) {
        *reason = QStringLiteral("There is a word but no sentence.");
        return false;
    }
    // Lengths count UTF-16 code units (QString::size), not letters as the user sees them.
    if (word.size() > kMaxWordChars) {
        *reason = QStringLiteral("The word is too long.");
        return false;
    }
    if (sentence.size() > kMaxSentenceChars) {
        *reason = QStringLiteral("The sentence is too long.");
        return false;
    }
    if (isHeading(word, sentence)) {
        *reason = QStringLiteral("This looks like a heading.");
        return false;
    }
    pair->word = word;
    pair->sentence = sentence;
    return true;
}

} // namespace

ImportResult parseWordListImport(const QByteArray &data)
{
    ImportResult result;
    // The size is checked before anything is decoded.
    if (data.size() > kMaxImportBytes) {
        result.problem = QStringLiteral("This file is too large to be a word list.");
        return result;
    }

    // The text as lines, each with a flag for bytes that were not readable text.
    QList<QPair<QString, bool>> lines;
    // The loop runs one index past the end, so a last line with no line end is still added. index
    // pairs each line with its flag in bad; with an empty list every flag is false. For "a\r\nb\n"
    // it gives "a", "b" and a trailing "".
    const auto split = [&lines](const QString &text, const QList<bool> &bad) {
        qsizetype start = 0;
        int index = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text.at(i) != QLatin1Char('\n') &&
                text.at(i) != QLatin1Char('\r'))
                continue;
            lines.append({text.mid(start, i - start), bad.value(index, false)});
            ++index;
            // A CR directly followed by an LF ends one line, not two.
            if (i + 1 < text.size() && text.at(i) == QLatin1Char('\r') &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    };

    // Only a byte-order mark marks UTF-16; any other data is taken as UTF-8.
    const bool utf16le = data.startsWith("\xff\xfe");
    const bool utf16be = data.startsWith("\xfe\xff");
    if (utf16le || utf16be) {
        QStringDecoder decode(utf16le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Stateless);
        // sliced(2) drops the byte-order mark. A single bad sequence in UTF-16 refuses the whole
        // file rather than one line.
        const QString text = decode(QByteArrayView(data).sliced(2));
        if (decode.hasError()) {
            result.problem = QStringLiteral("This file is not readable text.");
            return result;
        }
        split(text, {});
    } else {
        // A zero byte outside UTF-16 means the data is not text at all.
        if (data.contains('\0')) {
            result.problem = QStringLiteral("This is not a text file.");
            return result;
        }
        QByteArrayView bytes(data);
        // A UTF-8 byte-order mark is skipped, so it does not end up in the first word.
        if (bytes.startsWith("\xef\xbb\xbf"))
            bytes = bytes.sliced(3);
        // Line by line, so that one line of another encoding costs only that line.
        qsizetype start = 0;
        // The loop uses <= so that data ending in a line end yields a final empty line, and empty
        // data yields one empty line; both are skipped later as blank. Each line gets a fresh
        // decoder, so an error flag belongs to that line alone.
        while (start <= bytes.size()) {
            qsizetype end = start;
            while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
                ++end;
            QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString line = decode(bytes.sliced(start, end - start));
            lines.append({line, decode.hasError()});
            if (end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n')
                ++end;
            start = end + 1;
            // Collecting one line past the limit lets the loop below tell that the file was longer
            // than kMaxImportLines.
            if (lines.size() > kMaxImportLines)
                break;
        }
    }

    for (int i = 0; i < int(lines.size()); ++i) {
        // Pairs read so far are kept; problem only tells the user that the rest was left out.
        if (i >= kMaxImportLines) {
            result.problem = QStringLiteral("Only the first %1 lines of the file were read.")
                                 .arg(kMaxImportLines);
            break;
        }
        const QString &text = lines.at(i).first;
        // Blank lines give no rejection, but they still advance i, so reported line numbers match
        // the file.
        if (text.trimmed().isEmpty())
            continue;
        // A line with unreadable bytes is rejected whole, without being parsed.
        if (lines.at(i).second) {
            result.rejectedLines.append(
                {i + 1, shown(text),
                 QStringLiteral("Some letters could not be read: save the list as UTF-8 text.")});
            continue;
        }
        ImportPair pair;
        QString reason;
        if (parseLine(text, &pair, &reason)) {
            pair.line = i + 1;
            result.pairs.append(pair);
        } else {
            // The shown text is trimmed here, unlike the unreadable case, where the raw line is
            // shown.
            result.rejectedLines.append({i + 1, shown(text.trimmed()), reason});
        }
    }
    return result;
}

ImportResult readWordListFile(const QString &path)
{
    ImportResult result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("The file could not be opened: %1").arg(f.errorString());
        return result;
    }
    // One byte more than the limit tells a file that is too large without reading all of it.
    const QByteArray data = f.read(kMaxImportBytes + 1);
    // A read error after some bytes arrived does not stop the import: the bytes that did arrive
    // are parsed.
    if (f.error() != QFile::NoError && data.isEmpty()) {
        result.problem = QStringLiteral("The file could not be read: %1").arg(f.errorString());
        return result;
    }
    return parseWordListImport(data);
}

} // namespace wl::wordimport
