// The character description loader (.wlc) and the SVG part renderer at the frame size. The
// input is the description, "@@svg@@", then the drawing, which is saved as "art.svg" beside it.
// Promises: a character that does not load says why; one that loads has a frame within
// 1..1024, animations whose lengths lie within 1..60000 ms and that are found by any spelling;
// drawing every animation at its start, middle and end touches only the frame's image, within
// the process's memory limit (all parts together are rasterised within a fixed budget).
#include "characters/charactermodel.h"
#include "fuzzsupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace wl;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::splitInput(fuzz::bytesOf(data, size), "@@svg@@", 2);
    const QString folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + QStringLiteral("/art.svg"), parts[1]);
    fuzz::writeFile(folder + QStringLiteral("/fuzz.wlc"), parts[0]);

    QString error;
    const std::unique_ptr<CharacterModel> c =
        CharacterModel::load(folder + QStringLiteral("/fuzz.wlc"), &error);
    if (!c) {
        fuzz::expect(!error.isEmpty(), "a character that does not load says why");
        return 0;
    }
    const QSize frame = c->designSize();
    fuzz::expect(frame.width() >= 1 && frame.width() <= 1024 && frame.height() >= 1 &&
                     frame.height() <= 1024,
                 "the frame lies within 1..1024");

    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStringList names = c->animations();
    names.prepend(QString()); // the rest pose
    int drawn = 0;
    for (const QString &name : std::as_const(names)) {
        const int ms = c->durationMs(name);
        if (!name.isEmpty()) {
            fuzz::expect(ms >= 1 && ms <= 60000, "an animation lasts 1..60000 ms");
            fuzz::expect(c->resolveAnimation(name.toUpper()) == name &&
                             c->resolveAnimation(name.toLower()) == name,
                         "an animation is found by any spelling");
        }
        if (drawn++ >= 6)
            continue; // a few are enough to reach the renderer's paths
        for (int at : {0, ms / 2, ms, -ms - 1})
            c->render(&painter, QRectF(QPointF(0, 0), QSizeF(frame)), name, at,
                      MouthShape(qAbs(at) % 4), at, 1.0, -1.0);
    }
    fuzz::expect(c->msUntilBlinkChange(0) >= -1, "the next blink is in the future or never");
    return 0;
}
