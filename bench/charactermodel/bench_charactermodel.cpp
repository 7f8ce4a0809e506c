// How fast the four characters draw, each in its own frame as the character windows draw them:
// all four as fast as possible, and the parade (all four singing) paced at 30 frames per
// second, at the default character size and at the largest setting; then resident memory.
//
//   QT_QPA_PLATFORM=offscreen build/bench/charactermodel/bench_charactermodel [assets/characters]

#include "characters/charactermodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{

// Each character into its own window-sized image, as the character windows draw them.
void drawFrame(const wl::CharacterModel &m, QSize size, const QString &anim, int ms,
               wl::MouthShape mouth, qint64 clock)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    m.render(&p, QRectF(QPointF(0, 0), QSizeF(size)), anim, ms, mouth, clock);
}

void runAt(const std::vector<std::unique_ptr<wl::CharacterModel>> &models, QSize size)
{
    const QStringList anims = {QStringLiteral("Congratulate"), QStringLiteral("Speak"),
                               QStringLiteral("Move"), QStringLiteral("DoMagic2")};
    auto drawAll = [&](int i) {
        for (size_t c = 0; c < models.size(); ++c) {
            const QString &a = anims[int(c)];
            const int ms = (i * 33) % std::max(1, models[c]->durationMs(a));
            drawFrame(*models[c], size, a, ms,
                      i % 3 ? wl::MouthShape::Open : wl::MouthShape::Closed, i * 33);
        }
    };
    QElapsedTimer first;
    first.start();
    drawAll(0);
    std::printf("first frame of four (rasterising the parts): %.1f ms\n",
                first.nsecsElapsed() / 1e6);

    const int frames = 600;
    QElapsedTimer t;
    t.start();
    const std::clock_t cpu0 = std::clock(); // processor time of every thread of the process
    for (int i = 1; i <= frames; ++i)
        drawAll(i);
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("all four as fast as possible: %.2f ms per frame, %.0f frames per second; "
                "processor %.2f ms per frame\n",
                ms / frames, frames * 1000.0 / ms, cpuMs / frames);

    // The parade: all four sing at once, paced at 30 frames per second for five seconds.
    const std::clock_t pcpu0 = std::clock();
    QElapsedTimer parade;
    parade.start();
    int drawn = 0;
    static const wl::MouthShape shapes[] = {wl::MouthShape::Open, wl::MouthShape::Wide,
                                            wl::MouthShape::Round, wl::MouthShape::Closed};
    while (parade.elapsed() < 5000) {
        const qint64 now = parade.elapsed();
        for (size_t c = 0; c < models.size(); ++c)
            drawFrame(*models[c], size, QStringLiteral("Speak"), int(now),
                      shapes[(now / 110 + qint64(c)) % 4], now);
        ++drawn;
        const qint64 next = drawn * 1000 / 30;
        while (parade.elapsed() < next)
            QThread::msleep(1);
    }
    const double paradeCpu = double(std::clock() - pcpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("parade (four singing, paced at 30 fps for 5 s): %.1f frames per second, "
                "%.1f%% of one core for the drawing\n",
                drawn * 1000.0 / parade.elapsed(), paradeCpu * 100.0 / parade.elapsed());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/characters");
    std::vector<std::unique_ptr<wl::CharacterModel>> models;
    QElapsedTimer load;
    load.start();
    for (const char *n : {"Genie", "Robby", "Merlin", "Peedy"}) {
        QString error;
        auto m = wl::CharacterModel::load(dir + u'/' + QLatin1String(n) + QStringLiteral(".wlc"),
                                          &error);
        if (!m) {
            std::fprintf(stderr, "%s: %s\n", n, qPrintable(error));
            return 1;
        }
        models.push_back(std::move(m));
    }
    const double loadMs = load.nsecsElapsed() / 1e6;

    std::printf("load four files: %.1f ms\n", loadMs);
    const QSize frameSize = models[0]->designSize();
    // The default character size and the largest setting (200%).
    for (const QSize size : {frameSize, frameSize * 2}) {
        std::printf("-- frames of %dx%d px\n", size.width(), size.height());
        runAt(models, size);
    }
    // Resident memory of this process with the four loaded and drawn (parts cached).
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS") || line.startsWith("VmHWM"))
                std::printf("%s\n", line.simplified().constData());
    return 0;
}
