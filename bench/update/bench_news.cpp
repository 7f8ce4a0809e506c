// Time one news fetch (the download of News.ini and the date-mark check) takes against a
// working server on 127.0.0.1, a refused connection, a name that does not resolve and a server
// that never answers. The activate step waits this long before the greeting starts.
#include "../../tests/update/ftpfixture.h"
#include "../../tests/update/silentserver.h"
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
    QTemporaryDir home;
    qputenv("WORDLARK_HOME", QFile::encodeName(home.path()));
    FtpFixture ftp;
    if (!ftp.running())
        return 1;
    ftp.put(QStringLiteral("News.ini"), "[ndate]\nndate=1\n[news]\nnews=Hello\n");
    SilentServer silent;

    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("server on 127.0.0.1"), ftp.address()},
        {QStringLiteral("connection refused"), QStringLiteral("ftp://127.0.0.1:1/")},
        {QStringLiteral("name does not resolve"), QStringLiteral("ftp://no-such-host.invalid/")},
        {QStringLiteral("server never answers"), silent.address()},
    };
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
