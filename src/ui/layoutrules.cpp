/*
 * Pure layout arithmetic in twips and pixels: half-to-even rounding, whole-number division and
 * centring, a fixed table of control offsets, the clamped and stepped scale factor, and size
 * snapping.
 */
#include "ui/layoutrules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl::layout
{

qint64 roundHalfEven(double v)
{
    // Infinity and NaN come out as 0 rather than an undefined conversion.
    if (!std::isfinite(v))
        return 0;
    // For example 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return qint64(std::nearbyint(v)); // the default rounding mode is to nearest, ties to even
}

qint64 wholeDiv(double a, double b)
{
    const qint64 d = roundHalfEven(b);
    if (d == 0)
        return 0;
    // wholeDiv(7.5, 2) gives 8 / 2 = 4; wholeDiv(-7, 2) gives -3, not -4; a divisor that rounds to
    // 0 gives 0.
    return roundHalfEven(a) / d; // C++ division truncates toward zero, dropping the remainder
}

int centred(double outer, double size, int offset)
{
    // For example centred(647, 100, 0) = 323 - 50 = 273.
    return int(wholeDiv(outer, 2) - wholeDiv(size, 2) + offset);
}

int twipsToPixels(double twips)
{
    return int(roundHalfEven(twips / kTwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

namespace
{
const ControlOffset kOffsets[] = {
    {"Label1", 0, -15, -15},    {"Label2", 0, 75, 75},     {"UNText", 0, 30, 30},
    {"CMDCON", 0, 75, 75},      {"CMDNEW", -85, 75, 75},   {"CMDOLD", 85, 75, 75},
    {"CMDNEXT", -85, 165, 165}, {"CMDDONE", 85, 165, 165}, {"CMDRPT", -35, 50, 125},
    {"CMDCON2", 135, 50, 125},  {"WORDTEXT", 0, 30, 30},   {"SENTEXT", 0, 120, 120},
    {"TESTWORD", 50, -25, 50},  {"frmkey", 50, 135, 150},
};
} // namespace

const ControlOffset *screenOffsets(int *count)
{
    *count = int(sizeof kOffsets / sizeof kOffsets[0]);
    return kOffsets;
}

bool isTestScreen(const ControlOffset &c)
{
    return c.dyOpen != c.dyClosed;
}

double scaleFactor(int windowWidth, int windowHeight)
{
    return scaleFactor(windowWidth, windowHeight, QSize(kDesignWidth, kDesignHeight));
}

double scaleFactor(int windowWidth, int windowHeight, QSize design)
{
    // An empty or negative design size gives the factor 1 instead of a division by zero.
    if (design.width() <= 0 || design.height() <= 0)
        return 1.0;
    const double s =
        std::min(double(windowWidth) / design.width(), double(windowHeight) / design.height());
    return s > 1.0 ? s : 1.0;
}

double steppedScale(double s)
{
    // Written as !(s > 1) so that NaN also gives 1.
    if (!(s > 1.0))
        return 1.0;
    // For example 1.55 gives 24.8 sixteenths, taken down to 24, so 1.5.
    return std::floor(s * 16.0) / 16.0;
}

int scaled(int v, double s)
{
    return int(roundHalfEven(v * s));
}

QRect scaledRect(const QRect &r, double s)
{
    return QRect(scaled(r.x(), s), scaled(r.y(), s), scaled(r.width(), s), scaled(r.height(), s));
}

double snapWidth(double widthTwips)
{
    // Any width below 9705, including 9701 to 9704, comes out as exactly 9700.
    return widthTwips < 9705 ? 9700 : widthTwips;
}

double snapHeight(double heightTwips)
{
    return heightTwips < 6000 ? 6000 : heightTwips;
}

qint16 centreCoordinate(double edgeTwips, double innerPixels)
{
    const qint64 v = roundHalfEven(edgeTwips * 0.0666666 + innerPixels / 2.0);
    // The result is clamped to the qint16 range instead of wrapping.
    if (v > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(v);
}

} // namespace wl::layout
