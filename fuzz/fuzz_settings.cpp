// The key paths and values of the settings tool, through the store. The input is the key path,
// the value name, the type letter and the value text, separated by NUL bytes.
// Promises: a value text parses only into its type and a whole number prints back as itself;
// a value written reads back the same, under the key path spelled in other letter cases; its
// key is listed under its parent; deleting the top key takes it all away.
#include "fuzzsupport.h"
#include "settings/settings.h"
#include "settings/valuetext.h"

using namespace wl;
using namespace wl::store;

namespace
{

const QString kRoot = QStringLiteral("HKCU");

QString asciiUpper(QString s)
{
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("WORDLARK_HOME", fuzz::scratchFolder().toUtf8());
    qputenv("WORDLARK_CONFIG_HOME", (fuzz::scratchFolder() + QStringLiteral("/config")).toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> f = fuzz::splitInput(fuzz::bytesOf(data, size), QByteArray(1, '\0'), 4);
    const QString keyPath = QString::fromUtf8(f[0]), name = QString::fromUtf8(f[1]);
    const QString type = QString::fromUtf8(f[2]), text = QString::fromUtf8(f[3]);

    const std::optional<QVariant> value = parseValueText(type, text);
    const QString letter = type.toUpper();
    if (value) {
        fuzz::expect(letter == u"S" || letter == u"B" || letter == u"D", "only S, B and D parse");
        if (letter == u"S")
            fuzz::expect(value->toString() == text, "a text is taken as it is");
        if (letter == u"D")
            fuzz::expect(parseValueText(type, QString::number(value->toInt())) == value,
                         "a whole number prints back as itself");
    }
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!value || parts.isEmpty())
        return 0;

    const qint32 written = WriteSetting(kRoot, keyPath, name, type, *value);
    fuzz::expect(written == Ok, "a parsed value can be written");
    QVariant back;
    fuzz::expect(ReadSetting(kRoot, asciiUpper(keyPath), name, type, QVariant(), back) == Ok,
                 "a written value can be read in other letter cases");
    if (letter == u"S")
        fuzz::expect(back.toString() == text, "a text reads back the same");
    else if (letter == u"B")
        fuzz::expect(back.toBool() == value->toBool(), "a truth value reads back the same");
    else
        fuzz::expect(back.toInt() == value->toInt(), "a whole number reads back the same");

    QStringList subkeys;
    QList<StoredValue> values;
    const QStringList parent = parts.mid(0, parts.size() - 1);
    fuzz::expect(ListKey(kRoot, parent.join(QLatin1Char('\\')), subkeys, values) == Ok,
                 "the parent key can be listed");
    fuzz::expect(subkeys.contains(parts.last(), Qt::CaseInsensitive),
                 "a written key is listed under its parent");

    fuzz::expect(DeleteKey(kRoot, parts.first()) == Ok, "the top key can be deleted");
    fuzz::expect(ReadSetting(kRoot, keyPath, name, type, QVariant(), back) == NotFound,
                 "a deleted key is gone");
    return 0;
}
