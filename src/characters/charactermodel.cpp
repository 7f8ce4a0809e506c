#include "characters/charactermodel.h"

#include "characters/svgcharacter.h"

#include <QFile>
#include <QFileInfo>

namespace wl
{

namespace
{
// A character description is a small text file; anything far larger is not one.
constexpr qint64 kMaxDescriptionBytes = 8 * 1024 * 1024;
} // namespace

QStringList CharacterModel::standardAnimations()
{
    return {QStringLiteral("RestPose"),       QStringLiteral("Greet"),
            QStringLiteral("Wave"),           QStringLiteral("Explain"),
            QStringLiteral("Pleased"),        QStringLiteral("Congratulate"),
            QStringLiteral("Congratulate_2"), QStringLiteral("Think"),
            QStringLiteral("Write"),          QStringLiteral("searching"),
            QStringLiteral("DoMagic2"),       QStringLiteral("Decline"),
            QStringLiteral("GestureLeft"),    QStringLiteral("GestureDown"),
            QStringLiteral("LookDown"),       QStringLiteral("Lookleft"),
            QStringLiteral("Lookright"),      QStringLiteral("Alert"),
            QStringLiteral("Announce"),       QStringLiteral("suggest"),
            QStringLiteral("startlistening"), QStringLiteral("idle3_1"),
            QStringLiteral("Blink"),          QStringLiteral("Show"),
            QStringLiteral("Hide"),           QStringLiteral("Move"),
            QStringLiteral("Speak")};
}

std::unique_ptr<CharacterModel> CharacterModel::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return nullptr;
    }
    if (f.size() > kMaxDescriptionBytes) {
        if (error)
            *error = QStringLiteral("%1 is too large to be a character file").arg(path);
        return nullptr;
    }
    return SvgCharacter::fromJson(f.readAll(), QFileInfo(path).absolutePath(), error);
}

} // namespace wl
