/*
 * Loads a character description from disk and lists the animation names that every character file
 * is expected to carry. load reads the file through safefile with an 8 MiB ceiling. It then hands
 * the bytes, with the absolute path of the folder that holds the file, to SvgCharacter::fromJson,
 * which builds the model.
 */
#include "characters/charactermodel.h"

#include "characters/svgcharacter.h"
#include "common/safefile.h"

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
    // Names are spelled as the files write them, mixed case included (for example "searching",
    // "Lookleft"). The list holds 27 names, matching the ones listed at the end of
    // charactermodel.h.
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
    QByteArray bytes;
    QString why;
    // A failed read fills *error with the path and safefile's reason only when the caller passed a
    // pointer; nullptr is returned either way.
    if (!safefile::readRegular(path, kMaxDescriptionBytes, &bytes, &why)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, why);
        return nullptr;
    }
    // The same error pointer goes on to fromJson, so a file that reads but does not parse is
    // reported through it as well.
    return SvgCharacter::fromJson(bytes, QFileInfo(path).absolutePath(), error);
}

} // namespace wl
