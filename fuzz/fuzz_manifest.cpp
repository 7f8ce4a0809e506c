// The update manifest as the update check reads it, and the version comparison.
// Promises: a file name the check accepts is a bare name that stays in the folder it is put in;
// the version order is a strict order (never both ways, an empty text is never newer, a text is
// never newer than itself, and it is transitive over the three texts at hand).
#include "fuzzsupport.h"
#include "settings/settings.h"
#include "update/updaterules.h"

#include <QDir>
#include <QFileInfo>

using namespace wl;

namespace
{

void checkName(const QString &name)
{
    if (!isPlainFileName(name))
        return;
    fuzz::expect(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')),
                 "an accepted name has no folder part");
    fuzz::expect(name != QLatin1String(".") && name != QLatin1String(".."),
                 "an accepted name is not . or ..");
    fuzz::expect(name.toUtf8().size() <= 255, "an accepted name fits a file system");
    for (const QChar c : name)
        fuzz::expect(c.unicode() >= 0x20 && c.unicode() != 0x7f,
                     "an accepted name has no control characters");
    const QString folder = fuzz::scratchFolder();
    const QFileInfo placed(folder + QLatin1Char('/') + name);
    fuzz::expect(QDir::cleanPath(placed.absolutePath()) == QDir::cleanPath(folder),
                 "an accepted name stays in its folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFolder() + QStringLiteral("/Wordlark.ini");
    fuzz::writeFile(path, fuzz::bytesOf(data, size));
    const QString version =
        store::ReadIniValue(QStringLiteral("Version"), QStringLiteral("Version"), path);
    const QString file1 =
        store::ReadIniValue(QStringLiteral("Files"), QStringLiteral("File1"), path);
    const QString sig =
        store::ReadIniValue(QStringLiteral("Files"), QStringLiteral("File1Sig"), path);
    checkName(file1);
    checkName(sig);

    const QString own = QStringLiteral("4.1.5");
    const QStringList texts = {version, file1, sig, own};
    for (const QString &a : texts) {
        fuzz::expect(!isNewerVersion(a, a), "a version is never newer than itself");
        fuzz::expect(!isNewerVersion(QString(), a), "an empty version is never newer");
        for (const QString &b : texts) {
            fuzz::expect(!(isNewerVersion(a, b) && isNewerVersion(b, a)),
                         "two versions are never newer than each other");
            for (const QString &c : texts)
                fuzz::expect(!(isNewerVersion(a, b) && isNewerVersion(b, c)) ||
                                 isNewerVersion(a, c),
                             "newer is transitive");
        }
    }
    return 0;
}
