// Times one frame of resizing the main window near twice its design size: the resize, the new
// scale applied to every control (fonts, pictures, the keyboard) and one full repaint. Prints the
// median and the slowest of each kind of frame, in milliseconds. Run under a real X server.
#include "app/frmmain.h"
#include "settings/programstate.h"
#include "ui/keyboardframe.h"
#include "ui/layoutrules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace wl;

namespace
{

struct Figures {
    double median;
    double slowest;
};

Figures measure(frmMain &w, const std::vector<QSize> &sizes, int frames)
{
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    QElapsedTimer t;
    for (int i = 0; i < frames; ++i) {
        t.start();
        w.resize(sizes[size_t(i) % sizes.size()]);
        // The whole window is marked for repainting and painted once, with the layout, the
        // scale and the centring, as the event loop does after a resize. (A repaint() here
        // would paint a resized window a second time.)
        w.update();
        QCoreApplication::sendPostedEvents();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("WORDLARK_HOME", WORDLARK_APP);
    qputenv("WORDLARK_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    ProgramState::instance().currentUser = QStringLiteral("bench");
    const int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    frmMain w;
    // The busiest screen: the test, with the keyboard open.
    for (QWidget *c : std::initializer_list<QWidget *>{w.Label1(), w.TESTWORD(), w.CMDRPT(),
                                                       w.CMDCON2(), w.frmkey()})
        c->show();
    w.frmkey_Click();
    w.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents();

    const int W = 2 * layout::kDesignWidth, H = 2 * layout::kDesignHeight;
    // A drag at 2x: every frame a new size, within one step of the scale.
    const Figures drag = measure(w, {{W, H}, {W + 7, H + 5}, {W + 14, H + 10}}, frames);
    // Same scale, a wider window: only the centring moves.
    const Figures wider = measure(w, {{W, H}, {W + 40, H}}, frames);
    // From the design size to 2x and back.
    const Figures jump =
        measure(w, {{W, H}, {layout::kDesignWidth, layout::kDesignHeight}}, frames);
    // No resize: a repaint of the grown window as it stands (a character passing, a key).
    const Figures still = measure(w, {{W, H}}, frames);
    std::printf("frame                       median ms  slowest ms\n");
    std::printf("drag at 2x (new size)       %9.2f  %10.2f\n", drag.median, drag.slowest);
    std::printf("wider at 2x (same scale)    %9.2f  %10.2f\n", wider.median, wider.slowest);
    std::printf("1x <-> 2x                   %9.2f  %10.2f\n", jump.median, jump.slowest);
    std::printf("repaint at 2x, no resize    %9.2f  %10.2f\n", still.median, still.slowest);
    std::printf("target: under 16 ms per frame\n");
    return 0;
}
