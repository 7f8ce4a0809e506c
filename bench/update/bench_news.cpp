// Time one news fetch (the download of News.ini and the date-mark check) takes against a
// working server on 127.0.0.1, a refused connection, a name that does not resolve and a server
// that never answers. The activate step waits this long before the greeting starts.
#include "benchservers.h"
#include "common/appinfo.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "update/newsbulletin.h"
#include "update/serveraccount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

using namespace wl;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchServers servers;
    if (!servers.ready())
        return 1;
    const QList<QPair<QString, QString>> cases = servers.cases();
    QTextStream out(stdout);
    out << "news fetch, ms (min / median / max of 5)\n";
    for (const auto &[label, address] : cases) {
        setting::writeText(setting::UpdateServer, address);
        QList<qint64> ms;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            news::download();
            news::takeNews(QStringLiteral("Bench"));
            ms << clock.elapsed();
        }
        std::sort(ms.begin(), ms.end());
        out << QStringLiteral("%1  %2 / %3 / %4\n")
                   .arg(label, -24)
                   .arg(ms.first())
                   .arg(ms[2])
                   .arg(ms.last());
        out.flush();
    }
    return 0;
}
