/*
 * Implements IniFile by editing its raw byte buffer in place. lineAt and lineBefore find line
 * boundaries, parse sorts one line into a section header, an entry or anything else, and
 * sectionRange then findEntry narrow a lookup to byte offsets. value, setValue, remove and entries
 * all follow that range-then-entry path, so an edit rewrites, removes or inserts whole lines and
 * leaves other bytes alone. Bytes are decoded one line at a time with Latin-1 as the fallback; new
 * text is written as UTF-8 with the line end taken from the file's first line.
 */
#include "settings/inifile.h"

#include "common/safefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace wl::store
{

namespace
{

// Stateless decoding starts fresh on each call. Any invalid sequence sends the whole line to
// Latin-1, which maps every byte, so decoding always yields text.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isBlankLine(QByteArrayView text)
{
    return decodeLine(text).trimmed().isEmpty();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QByteArray &bytes) : m_bytes(bytes)
{
    // A UTF-8 byte order mark stays in the first line's bytes; parse() skips it.
    const Span first = lineAt(0);
    // The line end is copied only when the first line has one. For "a\r\nb" the span is {0,1,3},
    // so m_newline becomes "\r\n"; a file with no line end keeps the default "\n".
    if (first.next > first.end)
        m_newline = m_bytes.mid(first.end, first.next - first.end);
}

IniFile::Span IniFile::lineAt(qsizetype pos) const
{
    const qsizetype n = m_bytes.size();
    const char *d = m_bytes.constData();
    qsizetype end = pos;
    while (end < n && !isLineEnd(d[end]))
        ++end;
    qsizetype next = end;
    if (next < n)
        next += (d[next] == '\r' && next + 1 < n && d[next + 1] == '\n') ? 2 : 1;
    return {pos, end, next};
}

IniFile::Span IniFile::lineBefore(qsizetype at) const
{
    const char *d = m_bytes.constData();
    qsizetype end = at;
    // Steps back over the line end just before at (CR LF, LF or CR alone), then scans back to the
    // previous line end. For at 0 the span is {0,0,0}.
    if (end > 0 && d[end - 1] == '\n') {
        --end;
        if (end > 0 && d[end - 1] == '\r')
            --end;
    } else if (end > 0 && d[end - 1] == '\r') {
        --end;
    }
    qsizetype start = end;
    while (start > 0 && !isLineEnd(d[start - 1]))
        --start;
    return {start, end, at};
}

bool IniFile::load(const QString &path)
{
    QByteArray bytes;
    if (!safefile::readRegular(path, kMaxBytes, &bytes)) {
        *this = IniFile();
        return false;
    }
    *this = IniFile(bytes);
    return true;
}

QByteArray IniFile::toBytes() const
{
    return m_bytes;
}

bool IniFile::save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the save, so the file already at path stays as it was; commit replaces
    // it only after every byte was written.
    if (f.write(m_bytes) != m_bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

IniFile::Parsed IniFile::parse(QByteArrayView bytes)
{
    // Any line that starts with a byte order mark is stripped, but only the first line of a file
    // can carry one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = decodeLine(bytes);
    qsizetype b = 0;
    while (b < text.size() && isBlank(text[b]))
        ++b;
    Parsed p;
    if (b == text.size() || text[b] == QLatin1Char(';'))
        return p;
    if (text[b] == QLatin1Char('[')) {
        qsizetype close = text.indexOf(QLatin1Char(']'), b + 1);
        // Without a closing ']' the rest of the line is the name, so "[abc" reads as section
        // "abc".
        if (close < 0)
            close = text.size();
        p.kind = Kind::Section;
        p.name = trimBlanks(QStringView(text).mid(b + 1, close - b - 1));
        return p;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='), b);
    if (eq < 0)
        return p;
    p.kind = Kind::Entry;
    p.name = trimBlanks(QStringView(text).mid(b, eq - b));
    p.value = trimBlanks(QStringView(text).mid(eq + 1));
    // Only one pair of identical outer quotes is removed: "\"hi\"" gives hi, while "'a\"" stays as
    // written.
    if (p.value.size() >= 2) {
        const QChar q = p.value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && p.value.back() == q)
            p.value = p.value.mid(1, p.value.size() - 2);
    }
    return p;
}

QPair<qsizetype, qsizetype> IniFile::sectionRange(const QString &section) const
{
    // Names are read without the blanks around them, so they are looked up that way too.
    const QString wanted = trimBlanks(section);
    qsizetype first = -1;
    for (qsizetype pos = 0; pos < m_bytes.size();) {
        const Span line = lineAt(pos);
        const QByteArrayView t = line.text(m_bytes);
        // Only lines holding a '[' can start a section; skip the rest without decoding them.
        if (t.contains('[')) {
            const Parsed p = parse(t);
            if (p.kind == Kind::Section) {
                // The range ends at the next header of any name. A later section with the same
                // name is never searched; with no later header the range runs to the end of the
                // buffer.
                if (first >= 0)
                    return {first, pos};
                if (sameName(p.name, wanted))
                    first = line.next;
            }
        }
        pos = line.next;
    }
    return {first, m_bytes.size()};
}

qsizetype IniFile::findEntry(qsizetype first, qsizetype last, const QString &key) const
{
    const QString wanted = trimBlanks(key);
    for (qsizetype pos = first; pos < last;) {
        const Span line = lineAt(pos);
        const QByteArrayView t = line.text(m_bytes);
        if (t.contains('=')) {
            const Parsed p = parse(t);
            if (p.kind == Kind::Entry && sameName(p.name, wanted))
                return pos;
        }
        pos = line.next;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto [first, last] = sectionRange(section);
    if (first < 0)
        return std::nullopt;
    const qsizetype i = findEntry(first, last, key);
    if (i < 0)
        return std::nullopt;
    return parse(lineAt(i).text(m_bytes)).value;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const auto endLastLine = [this] {
        if (!m_bytes.isEmpty() && !isLineEnd(m_bytes.back()))
            m_bytes += m_newline;
    };
    const auto [first, last] = sectionRange(section);
    if (first >= 0) {
        const qsizetype i = findEntry(first, last, key);
        if (i >= 0) {
            // Keep the key's spelling as the file has it.
            const Span line = lineAt(i);
            m_bytes.replace(line.start, line.end - line.start,
                            (parse(line.text(m_bytes)).name + QLatin1Char('=') + value).toUtf8());
            return;
        }
        // After the section's last non-blank line, so blank lines before the next section stay.
        qsizetype at = last;
        // Walks back only over blank lines; a comment or an entry stops it. For "[a]\nx=1\n\n[b]"
        // the walk passes the blank line and stops at "x=1", so the new key goes right after it.
        while (at > first) {
            const Span before = lineBefore(at);
            if (parse(before.text(m_bytes)).kind != Kind::Other ||
                !isBlankLine(before.text(m_bytes)))
                break;
            at = before.start;
        }
        // When the key goes at the very end and the last line has no line end, one is added first
        // so the key starts its own line.
        if (at == m_bytes.size()) {
            endLastLine();
            at = m_bytes.size();
        }
        m_bytes.insert(at, (trimBlanks(key) + QLatin1Char('=') + value).toUtf8() + m_newline);
        return;
    }
    if (!m_bytes.isEmpty()) {
        endLastLine();
        // Keeps one blank line between the old content and the new section, unless the last line
        // is already blank.
        if (!isBlankLine(lineBefore(m_bytes.size()).text(m_bytes)))
            m_bytes += m_newline;
    }
    m_bytes += (QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']')).toUtf8() + m_newline;
    m_bytes += (trimBlanks(key) + QLatin1Char('=') + value).toUtf8() + m_newline;
}

bool IniFile::remove(const QString &section, const QString &key)
{
    const auto [first, last] = sectionRange(section);
    if (first < 0)
        return false;
    const qsizetype i = findEntry(first, last, key);
    if (i < 0)
        return false;
    const Span line = lineAt(i);
    // Removes the line together with its line end, so no empty line is left behind.
    m_bytes.remove(line.start, line.next - line.start);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (qsizetype pos = 0; pos < m_bytes.size();) {
        const Span line = lineAt(pos);
        const QByteArrayView t = line.text(m_bytes);
        if (t.contains('[')) {
            const Parsed p = parse(t);
            // A section met again under any case is skipped, and the first spelling is kept.
            if (p.kind == Kind::Section && !out.contains(p.name, Qt::CaseInsensitive))
                out.append(p.name);
        }
        pos = line.next;
    }
    return out;
}

QList<QPair<QString, QString>> IniFile::entries(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    const auto [first, last] = sectionRange(section);
    // Checking first here makes a missing section give an empty list.
    for (qsizetype pos = first; first >= 0 && pos < last;) {
        const Span line = lineAt(pos);
        const Parsed p = parse(line.text(m_bytes));
        // A repeated key is skipped, so the first occurrence wins, as it does for value().
        if (p.kind == Kind::Entry && std::none_of(out.cbegin(), out.cend(), [&](const auto &e) {
                return sameName(e.first, p.name);
            }))
            out.append({p.name, p.value});
        pos = line.next;
    }
    return out;
}

bool IniFile::canWrite(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineEnd = [](const QString &s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
    };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value))
        return false;
    // A ']' would end the header early when it is read back, and an '=' in the key would split the
    // line at the wrong place.
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    // A key that would read as a comment or a section header, or lose a leading byte order
    // mark on reading, could never be found again.
    const QString k = trimBlanks(key);
    return !k.isEmpty() && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('[')) &&
           !k.startsWith(QChar(0xFEFF));
}

} // namespace wl::store
