/*
 * Builds the fonts, style sheet and pointer the windows use. One file-wide flag, set by
 * setEasyRead, decides whether the child's font and the headings use the easy-read family list.
 * Easy-read letters are spaced a little wider, and a heading drops to 85% size to make up for it.
 * The flag is read each time a font is built, so fonts made before a switch keep their old face.
 */
#include "ui/appearance.h"

#include "common/apppaths.h"

#include <QFontMetrics>
#include <QPixmap>
#include <cmath>

namespace wl::look
{

namespace
{
// Shared by childFont and headingFont; false until setEasyRead(true) is called.
bool g_easyRead = false;
} // namespace

void setEasyRead(bool on)
{
    g_easyRead = on;
}

bool easyRead()
{
    return g_easyRead;
}

QFont childFont(double pointSize, bool bold)
{
    QFont f;
    if (g_easyRead) {
        f.setFamilies({QStringLiteral("OpenDyslexic"), QStringLiteral("Andika"),
                       QStringLiteral("DejaVu Sans")});
        // Letters that do not crowd each other are easier to tell apart.
        f.setLetterSpacing(QFont::PercentageSpacing, 108);
    } else {
        f.setFamilies({QStringLiteral("Andika"), QStringLiteral("Comic Neue"),
                       QStringLiteral("DejaVu Sans")});
    }
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont fittedChildFont(double pointSize, int maxHeight, bool bold)
{
    QFont f = childFont(pointSize, bold);
    const int height = QFontMetrics(f).height();
    // The height <= 0 test guards the division below. Example: 36 pt with a line height of 60 in a
    // 40-pixel box starts at floor(36*40/60) = 24 and steps down 1 pt at a time until the line
    // fits.
    if (height <= maxHeight || height <= 0)
        return f;
    // Line height grows with the size: start from the proportional size, then step down.
    for (double pt = std::floor(pointSize * maxHeight / height); pt > 6; pt -= 1) {
        f.setPointSizeF(pt);
        if (QFontMetrics(f).height() <= maxHeight)
            break;
    }
    return f;
}

QFont serifFont(double pointSize, bool bold, bool italic)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                   QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont scaledFont(const QFont &f, double s)
{
    if (s == 1.0)
        return f;
    QFont out = f;
    // A font sized in points scales its point size; one sized in pixels scales its pixel size,
    // rounded to the nearest whole pixel.
    if (f.pointSizeF() > 0)
        out.setPointSizeF(f.pointSizeF() * s);
    else if (f.pixelSize() > 0)
        out.setPixelSize(int(std::lround(f.pixelSize() * s)));
    return out;
}

QFont headingFont(double pointSize)
{
    // The easy-read face is wide: a heading keeps the line it had.
    return g_easyRead ? childFont(pointSize * 0.85, true) : serifFont(pointSize, true);
}

QString greenBoxStyle(const QString &selector)
{
    return QStringLiteral("%1 { background-color: %2; color: white; border: 2px solid #005a00;"
                          " border-radius: 4px; selection-background-color: #ffd54a;"
                          " selection-color: black; }")
        .arg(selector, kBoxGreen.name());
}

QCursor pencilCursor()
{
    // The picture is loaded once, on the first call. Without it the pointer falls back to the
    // pointing hand.
    static const QPixmap pix(contentPath(QStringLiteral("images/pointer.png")));
    if (pix.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(pix, 2, pix.height() - 3); // the pencil's tip
}

} // namespace wl::look
