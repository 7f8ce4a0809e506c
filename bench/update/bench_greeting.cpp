// Time from the main window becoming active to the greeting's first character request, with
// the update server on 127.0.0.1, a refused connection, a name that does not resolve and a
// server that never answers. Run under a real X server (xvfb-run), as the program runs.
#include "app/frmmain.h"
#include "benchservers.h"
#include "common/appinfo.h"
#include "common/transcript.h"
#include "common/waits.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "update/serveraccount.h"

#include <QApplication>
#include <QTextStream>

using namespace wl;

namespace
{

// Milliseconds from the marker written as the window was shown to the first request of
// frmMain's characters in the transcript; -1 while there is none.
qint64 firstRequestMs(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 shown = -1;
    while (!f.atEnd()) {
        const QList<QByteArray> fields = f.readLine().split('\t');
        if (fields.size() >= 4 && fields[1] == "MessageBox" && fields[2] == "bench")
            shown = fields[0].toLongLong();
        else if (shown >= 0 && fields.size() >= 4 && fields[1] == "frmMain")
            return fields[0].toLongLong() - shown;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchServers servers;
    if (!servers.ready())
        return 1;
    QTemporaryDir &home = servers.home;
    const QList<QPair<QString, QString>> cases = servers.cases();
    QTextStream out(stdout);
    out << "main window active -> greeting's first request, ms (3 runs)\n";
    for (const auto &[label, address] : cases) {
        setting::writeText(setting::UpdateServer, address);
        QStringList runs;
        for (int i = 0; i < 3; ++i) {
            const QString path = home.filePath(QStringLiteral("transcript-%1.txt").arg(i));
            QFile::remove(path);
            auto *w = new frmMain;
            transcript::setFileForTesting(path);
            transcript::messageBox(QStringLiteral("bench"), QStringLiteral("shown"), QString());
            w->show();
            w->activateWindow();
            waitUntil([&] { return firstRequestMs(path) >= 0; }, 15000);
            runs << QString::number(firstRequestMs(path));
            transcript::setFileForTesting(QString());
            w->close();
            delete w;
            processPendingEvents();
        }
        out << QStringLiteral("%1  %2\n").arg(label, -24).arg(runs.join(QStringLiteral(" / ")));
        out.flush();
    }
    return 0;
}
