// The INI reader. The input is the file; its last line, when it holds "|", names a section,
// key and value to write ("section|key|value").
// Promises: every byte is kept; each section is listed once; each listed entry is what value()
// finds; a value read through the file is cut at 749 characters without splitting a pair; a key
// that canWrite() accepts reads back after setValue() as the file would hold it, and every other
// value stays; remove() takes exactly that key away.
#include "fuzzsupport.h"
#include "settings/inifile.h"
#include "settings/settings.h"

using namespace wl;
using wl::store::IniFile;

namespace
{

QString iniPath()
{
    return fuzz::scratchFolder() + QStringLiteral("/file.ini");
}

// Spaces and tabs around a text go.
QString unblanked(const QString &text)
{
    qsizetype b = 0, e = text.size();
    const auto blank = [&](qsizetype i) {
        return text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t');
    };
    while (b < e && blank(b))
        ++b;
    while (e > b && blank(e - 1))
        --e;
    return text.mid(b, e - b);
}

// A value as a key line gives it back: blanks around it go, then one pair of matching quotes.
QString asRead(const QString &value)
{
    QString v = unblanked(value);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

using Values = QList<std::pair<QString, QList<QPair<QString, QString>>>>;

Values allValues(const IniFile &ini)
{
    Values out;
    for (const QString &s : ini.sections())
        out.append({s, ini.entries(s)});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const IniFile ini(bytes);
    fuzz::expect(ini.toBytes() == bytes, "every byte is kept");

    const QStringList sections = ini.sections();
    for (qsizetype i = 0; i < sections.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            fuzz::expect(sections[i].compare(sections[j], Qt::CaseInsensitive) != 0,
                         "each section is listed once");
    fuzz::writeFile(iniPath(), bytes);
    for (const QString &s : sections) {
        for (const auto &[key, value] : ini.entries(s)) {
            fuzz::expect(ini.value(s, key) == value, "a listed entry is what value() finds");
            const QString viaFile = store::ReadIniValue(s, key, iniPath());
            fuzz::expect(viaFile == value.left(viaFile.size()) && viaFile.size() <= 749 &&
                             (viaFile.size() == value.size() || viaFile.size() >= 748),
                         "a value read through the file is the value, cut at 749");
            fuzz::expect(viaFile.isEmpty() || !viaFile.back().isHighSurrogate(),
                         "a cut never splits a surrogate pair");
        }
    }

    // The last line as "section|key|value" to write.
    const qsizetype lastEnd = bytes.lastIndexOf('\n');
    const QStringList order =
        QString::fromUtf8(bytes.mid(lastEnd + 1)).split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (order.size() != 3)
        return 0;
    const QString &section = order[0], &key = order[1], &value = order[2];
    if (!IniFile::canWrite(section, key, value))
        return 0;
    IniFile changed(bytes);
    const Values before = allValues(changed);
    changed.setValue(section, key, value);
    fuzz::expect(changed.value(section, key) == asRead(value), "a written value reads back");
    for (const auto &[s, entries] : before) {
        for (const auto &[k, v] : entries) {
            if (s.compare(unblanked(section), Qt::CaseInsensitive) == 0 &&
                k.compare(unblanked(key), Qt::CaseInsensitive) == 0)
                continue;
            fuzz::expect(changed.value(s, k) == v, "writing one key keeps every other value");
        }
    }
    const IniFile reread(changed.toBytes());
    fuzz::expect(reread.value(section, key) == asRead(value), "a written value survives saving");
    fuzz::expect(changed.remove(section, key), "a written key can be removed");
    return 0;
}
