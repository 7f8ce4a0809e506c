#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The arithmetic of the main window's layout, kept apart from the widgets so that it can be
// checked without a screen. Window placements are in twips (15 to the pixel); controls inside
// the window are placed in pixels.
namespace wl::layout
{

inline constexpr double kTwipsPerPixel = 15.0;

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
qint64 roundHalfEven(double v);
// Whole-number division: both operands rounded half to even, then the remainder dropped.
qint64 wholeDiv(double a, double b);
// The left (or top) that centres a control of `size` pixels in `outer` pixels, moved by `offset`:
// outer \ 2 - size \ 2 + offset.
int centred(double outer, double size, int offset);

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// One control's place relative to the middle of the window. dyOpen/dyClosed differ only for
// the test screen, whose tops depend on whether the on-screen keyboard is open.
struct ControlOffset {
    const char *name; // the control's objectName
    int dx;
    int dyOpen;
    int dyClosed;
};
// The controls that Screensize centres, in the order their lefts are set. The tops of the test
// screen's controls (isTestScreen) are set after all the others, in this same order.
const ControlOffset *screenOffsets(int *count);
bool isTestScreen(const ControlOffset &c);
inline constexpr int kKeyboardOpenHeight = 120;
inline constexpr int kKeyboardClosedHeight = 17;

// The main window's design size in pixels. A bigger window shows its whole content bigger by
// scaleFactor(); at the design size (or below) the factor is exactly 1.
inline constexpr int kDesignWidth = 647;
inline constexpr int kDesignHeight = 433;
// The smaller of the two ratios of the window to the design size, so the content keeps its
// shape; never below 1 (a small window is snapped, not shrunk).
double scaleFactor(int windowWidth, int windowHeight);
// The same for a window of another design size.
double scaleFactor(int windowWidth, int windowHeight, QSize design);
// A design length at scale `s`, rounded half to even; exactly `v` at s = 1.
int scaled(int v, double s);
// The factor taken down to a whole number of sixteenths (never below 1): a window dragged
// bigger rebuilds its letters and pictures once a step, not at every pixel.
double steppedScale(double s);
QRect scaledRect(const QRect &r, double s);

// The main window's placement in twips.
struct Placement {
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;
};

// The resize step: a width below 9705 twips becomes 9700; then a height below 6000 becomes
// 6000. Returns the corrected size (unchanged when big enough).
double snapWidth(double widthTwips);
double snapHeight(double heightTwips);

// The centre point around which the characters are placed: the window's left (top) edge in
// twips times 0.0666666 plus half the inner width (height) in pixels, rounded half to even
// into a 16-bit integer.
qint16 centreCoordinate(double edgeTwips, double innerPixels);

} // namespace wl::layout
