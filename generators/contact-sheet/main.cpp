// Draws every animation of every character (a frame from its middle) on one sheet, or the
// frames of one animation in a strip, so that the artwork can be looked at as a whole.
//
//   wordlark-contact-sheet [--characters DIR] [--out FILE.png] [--cell PX]
//                          [--only NAME,...] [--animations NAME,...]
//   wordlark-contact-sheet --strip NAME ANIMATION [--frames N] [--out FILE.png] [--cell PX]

#include "characters/charactermodel.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace
{

const QStringList kNames = {QStringLiteral("Genie"), QStringLiteral("Robby"),
                            QStringLiteral("Merlin"), QStringLiteral("Peedy")};

const QStringList kAllAnimations = wl::CharacterModel::standardAnimations();

QColor cellColour(int row)
{
    return row % 2 ? QColor(0xf4, 0xf1, 0xff) : QColor(0xff, 0xfb, 0xee);
}

void label(QPainter &p, const QRectF &r, const QString &text, int px)
{
    QFont f = p.font();
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(QColor(0x3a, 0x30, 0x55));
    p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, text);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Draws the characters' animations on a sheet."));
    cl.addHelpOption();
    const QCommandLineOption dirOpt(QStringLiteral("characters"),
                                    QStringLiteral("Folder of the character files."),
                                    QStringLiteral("dir"), QStringLiteral("assets/characters"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("PNG file to write."),
                                    QStringLiteral("file"),
                                    QStringLiteral("docs/characters/contact-sheet.png"));
    const QCommandLineOption cellOpt(QStringLiteral("cell"), QStringLiteral("Cell height."),
                                     QStringLiteral("px"), QStringLiteral("128"));
    const QCommandLineOption stripOpt(QStringLiteral("strip"),
                                      QStringLiteral("Frames of one animation: NAME ANIMATION."));
    const QCommandLineOption framesOpt(QStringLiteral("frames"),
                                       QStringLiteral("Frames in a strip."), QStringLiteral("n"),
                                       QStringLiteral("10"));
    const QCommandLineOption mouthOpt(
        QStringLiteral("mouth"), QStringLiteral("Mouth in a strip: closed, open, wide, round."),
        QStringLiteral("shape"), QStringLiteral("closed"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"),
                                     QStringLiteral("Characters on the sheet (comma-separated)."),
                                     QStringLiteral("names"), kNames.join(u','));
    const QCommandLineOption animOpt(QStringLiteral("animations"),
                                     QStringLiteral("Animations on the sheet (comma-separated)."),
                                     QStringLiteral("names"), kAllAnimations.join(u','));
    cl.addOptions({dirOpt, outOpt, cellOpt, stripOpt, framesOpt, mouthOpt, onlyOpt, animOpt});
    cl.process(app);

    const QString dir = cl.value(dirOpt);
    // toInt gives 0 for text that is not a number, so a bad --cell value is clamped up to 32, and
    // anything over 1024 comes down to 1024.
    const int cell = std::clamp(cl.value(cellOpt).toInt(), 32, 1024);
    // The label text is about a ninth of the picture height but never under 10 px. With the
    // default 128 that is 14 px, so a cell is 128 + 14 + 6 = 148 px tall.
    const int labelPx = std::max(10, cell / 9);
    const int cellH = cell + labelPx + 6;

    QImage sheet;
    // In strip mode the character and the animation come from the two positional arguments, and
    // --only and --animations are not read.
    if (cl.isSet(stripOpt)) {
        const QStringList args = cl.positionalArguments();
        if (args.size() != 2) {
            std::fprintf(stderr, "--strip needs NAME ANIMATION\n");
            return 2;
        }
        QString error;
        auto model =
            wl::CharacterModel::load(dir + u'/' + args[0] + QStringLiteral(".wlc"), &error);
        if (!model) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const QString anim = model->resolveAnimation(args[1]);
        const int frames = std::clamp(cl.value(framesOpt).toInt(), 1, 60);
        const QString shape = cl.value(mouthOpt);
        const wl::MouthShape mouth = shape == u"open"    ? wl::MouthShape::Open
                                     : shape == u"wide"  ? wl::MouthShape::Wide
                                     : shape == u"round" ? wl::MouthShape::Round
                                                         : wl::MouthShape::Closed;
        // Kept at least 1 ms so the sample times below are still worked out when the animation
        // reports no length.
        const int dur = std::max(1, model->durationMs(anim));
        sheet = QImage(cell * frames, cellH, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (int i = 0; i < frames; ++i) {
            // Samples are spread evenly from 0 to the full length, both ends included. For
            // example, 900 ms with 10 frames gives 0, 100, …, 900. A single frame is taken from
            // the middle instead.
            const int ms = frames == 1 ? dur / 2 : dur * i / (frames - 1);
            const QRectF r(i * cell, 0, cell, cell);
            // The whole column is filled, label band included, before the picture is drawn over
            // it.
            p.fillRect(QRectF(r.x(), 0, cell, cellH), cellColour(i));
            // The clip keeps the character inside its square so it cannot paint over a neighbour.
            // It is turned off again so that the label, which lies below the square, is not cut
            // away.
            p.setClipRect(r);
            model->render(&p, r, anim, ms, mouth, 500);
            p.setClipping(false);
            // Each frame is labelled with the time in ms it was drawn at.
            label(p, QRectF(r.x(), 0, cell, cellH - 2), QString::number(ms), labelPx);
        }
    } else {
        const QStringList names = cl.value(onlyOpt).split(u',', Qt::SkipEmptyParts);
        const QStringList kAnimations = cl.value(animOpt).split(u',', Qt::SkipEmptyParts);
        // At most nine columns, and at least one even for an empty list, so the division on the
        // next line never divides by zero.
        const int cols = int(std::clamp<qsizetype>(kAnimations.size(), 1, 9));
        // Rounds up, so 20 animations at 9 per row give 3 rows for each character.
        const int rowsPer = int((kAnimations.size() + cols - 1) / cols);
        // Each character gets a band of rowsPer rows. For example, 4 characters × 3 rows × 148 px
        // make the sheet 1776 px tall and 9 × 128 = 1152 px wide.
        sheet = QImage(cols * cell, int(names.size()) * rowsPer * cellH,
                       QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        for (int c = 0; c < names.size(); ++c) {
            QString error;
            // A character whose file fails to load still gets all its cells, each one labelled
            // with the load error, so one broken file shows on the sheet instead of stopping it.
            auto model =
                wl::CharacterModel::load(dir + u'/' + names[c] + QStringLiteral(".wlc"), &error);
            for (int a = 0; a < kAnimations.size(); ++a) {
                // Animations wrap across the rows inside the character's own band.
                const int row = c * rowsPer + a / cols;
                const QRectF box((a % cols) * cell, row * cellH, cell, cellH);
                p.fillRect(box, cellColour(c));
                // The picture sits 2 px below the top of the box, with the label band under it.
                const QRectF r(box.x(), box.y() + 2, cell, cell);
                if (!model) {
                    label(p, box, error, labelPx);
                    continue;
                }
                const QString anim = model->resolveAnimation(kAnimations[a]);
                const int dur = model->durationMs(anim);
                // The requested name is tested, not the resolved one, so only an animation asked
                // for as Speak gets an open mouth.
                const wl::MouthShape mouth =
                    kAnimations[a] == u"Speak" ? wl::MouthShape::Open : wl::MouthShape::Closed;
                p.setClipRect(r);
                // Drawn at the middle of the animation, as the strip does for a single frame.
                model->render(&p, r, anim, dur / 2, mouth, 500);
                p.setClipping(false);
                // An animation the model could not resolve comes back empty and is labelled with
                // the requested name and "(missing)".
                label(p, box.adjusted(0, 0, 0, -3),
                      anim.isEmpty() ? kAnimations[a] + QStringLiteral(" (missing)")
                                     : names[c] + u' ' + anim,
                      labelPx);
            }
        }
    }
    const QString out = cl.value(outOpt);
    // The folder of the output file is created first, so a path in a folder that does not exist
    // yet can still be written.
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!sheet.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    // Only the path of the written file goes to standard output, and errors go to standard error.
    std::printf("%s\n", qPrintable(out));
    return 0;
}
