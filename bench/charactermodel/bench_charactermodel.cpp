// How fast the four characters draw: frames per second with all four at 256 px high, each
// in its own 256x256 frame (as the character windows draw them), cycling through animations.
//
//   QT_QPA_PLATFORM=offscreen build/bench/charactermodel/bench_charactermodel [assets/characters]

#include "characters/charactermodel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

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

    const QStringList anims = {QStringLiteral("Congratulate"), QStringLiteral("Speak"),
                               QStringLiteral("Move"), QStringLiteral("DoMagic2")};
    QImage frame(256, 256, QImage::Format_ARGB32_Premultiplied);
    auto drawAll = [&](int i) {
        for (size_t c = 0; c < models.size(); ++c) {
            frame.fill(Qt::transparent);
            QPainter p(&frame);
            const QString &a = anims[int(c)];
            const int ms = (i * 33) % std::max(1, models[c]->durationMs(a));
            models[c]->render(&p, QRectF(0, 0, 256, 256), a, ms,
                              i % 3 ? wl::MouthShape::Open : wl::MouthShape::Closed, i * 33);
        }
    };
    QElapsedTimer first;
    first.start();
    drawAll(0);
    const double firstMs = first.nsecsElapsed() / 1e6;

    const int frames = 600;
    QElapsedTimer t;
    t.start();
    const std::clock_t cpu0 = std::clock(); // processor time of every thread of the process
    for (int i = 1; i <= frames; ++i)
        drawAll(i);
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("load four files: %.1f ms\n", loadMs);
    std::printf("first frame of four (rasterising the parts): %.1f ms\n", firstMs);
    std::printf("four characters at 256 px: %.2f ms per frame, %.0f frames per second\n",
                ms / frames, frames * 1000.0 / ms);
    std::printf("processor time: %.2f ms per frame of four; at 30 frames per second that is "
                "%.1f%% of one core\n",
                cpuMs / frames, cpuMs / frames * 30 / 10);

    // The parade: all four sing at once, paced at 30 frames per second for five seconds,
    // each frame drawn into its own window-sized image as the character windows do.
    const std::clock_t pcpu0 = std::clock();
    QElapsedTimer parade;
    parade.start();
    int drawn = 0;
    static const wl::MouthShape shapes[] = {wl::MouthShape::Open, wl::MouthShape::Wide,
                                            wl::MouthShape::Round, wl::MouthShape::Closed};
    while (parade.elapsed() < 5000) {
        const qint64 now = parade.elapsed();
        for (size_t c = 0; c < models.size(); ++c) {
            QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            models[c]->render(&p, QRectF(0, 0, 256, 256), QStringLiteral("Speak"), int(now),
                              shapes[(now / 110 + qint64(c)) % 4], now);
        }
        ++drawn;
        const qint64 next = drawn * 1000 / 30;
        while (parade.elapsed() < next)
            QThread::msleep(1);
    }
    const double paradeCpu = double(std::clock() - pcpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("parade (four singing, paced at 30 fps for 5 s): %.1f frames per second, "
                "%.1f%% of one core for the drawing\n",
                drawn * 1000.0 / parade.elapsed(), paradeCpu * 100.0 / parade.elapsed());
    return 0;
}
