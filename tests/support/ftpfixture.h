#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A real FTP server (pyftpdlib) on 127.0.0.1 serving a temporary folder that the test fills.
// Started by the constructor on a free port; stopped by the destructor.
class FtpFixture
{
public:
    FtpFixture()
    {
        m_server.setProgram(QStringLiteral(WORDLARK_PYTHON));
        m_server.setArguments({QStringLiteral(WORDLARK_FTP_SCRIPT), m_folder.path()});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start();
        if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(10000))
            m_port = m_server.readLine().trimmed().toInt();
    }
    ~FtpFixture()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    FtpFixture(const FtpFixture &) = delete;
    FtpFixture &operator=(const FtpFixture &) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("ftp://127.0.0.1:%1/").arg(m_port); }
    QString folder() const { return m_folder.path(); }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile f(QDir(m_folder.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A file of `size` bytes that takes no room on disk.
    void putSparse(const QString &name, qint64 size) const
    {
        QFile f(QDir(m_folder.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.resize(size));
    }
    void remove(const QString &name) const { QFile::remove(QDir(m_folder.path()).filePath(name)); }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};
