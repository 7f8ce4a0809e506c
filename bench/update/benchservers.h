#pragma once

#include "ftpfixture.h"
#include "silentserver.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// The four kinds of update server the news benchmarks run against: a working one on
// 127.0.0.1 with a News.ini, a refused connection, a name that does not resolve and a server
// that accepts and never answers. The application folder is a fresh temporary one.
class BenchServers
{
public:
    BenchServers()
    {
        qputenv("WORDLARK_HOME", QFile::encodeName(home.path()));
        if (ftp.running())
            ftp.put(QStringLiteral("News.ini"), "[ndate]\nndate=1\n[news]\nnews=Hello\n");
    }

    bool ready() const { return ftp.running(); }

    // (label, server address) for each kind.
    QList<QPair<QString, QString>> cases() const
    {
        return {
            {QStringLiteral("server on 127.0.0.1"), ftp.address()},
            {QStringLiteral("connection refused"), QStringLiteral("ftp://127.0.0.1:1/")},
            {QStringLiteral("name does not resolve"),
             QStringLiteral("ftp://no-such-host.invalid/")},
            {QStringLiteral("server never answers"), silent.address()},
        };
    }

    QTemporaryDir home;
    FtpFixture ftp;
    SilentServer silent;
};
