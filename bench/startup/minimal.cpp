// The smallest Qt Widgets program that shows a window, reporting the same start-up probes as
// Wordlark: "splash" at its first paint and "main" once the window is up.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPainter>

namespace
{
void probe(const char *stage)
{
    qint64 peakKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    QFile out(qEnvironmentVariable("WORDLARK_STARTUP_PROBE"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Append))
        out.write(QByteArray(stage) + ' ' +
                  QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                  QByteArray::number(peakKb) + '\n');
}

class Window : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QLabel::paintEvent(e);
        if (!m_painted) {
            m_painted = true;
            probe("splash");
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Window w(QStringLiteral("Hello"));
    w.resize(414, 281);
    w.show();
    w.repaint();
    QApplication::processEvents();
    probe("main");
    return app.exec();
}
