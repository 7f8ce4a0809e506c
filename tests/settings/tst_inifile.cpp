/*
 * Tests reading one value from INI text with ReadIniValue and editing INI text in place with
 * IniFile. Reading rows write their bytes to a file in a temporary folder, then ask for one
 * section and key. They pin case-insensitive names, first-wins duplicates, CR, LF and CRLF line
 * ends, Latin-1 and UTF-8 bytes, a byte order mark, trimming, quote removal and a cap of 749
 * characters on values. Writing rows build an IniFile from bytes, set one value and compare the
 * whole output, so every other byte must come back unchanged. Paths that are no regular file must
 * give an empty string.
 */
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using wl::store::IniFile;
using wl::store::ReadIniValue;

class TstIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readIniValue_data();
    void readIniValue();
    void missingFileOrFolder();
    void writeKeepsOtherBytes_data();
    void writeKeepsOtherBytes();

private:
    // An environment variable can move the scratch folder, which falls back to the system temp
    // folder. mkpath makes it exist before QTemporaryDir creates its subfolder there.
    static QString scratch()
    {
        const QString dir = qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath());
        QDir().mkpath(dir);
        return dir;
    }
    // Made with the test object and removed with it, so every row writes its News.ini into the
    // same folder and overwrites the last one.
    QTemporaryDir m_dir{scratch() + QStringLiteral("/ini-XXXXXX")};
};

void TstIniFile::readIniValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The key is spelled NEWS in a file with CRLF line ends; the rows ask for it in other cases.
    const QByteArray news = "[news]\r\nNEWS=Spelling bee on Friday!\r\n";
    QTest::newRow("key written in upper case, asked in lower") << news << "news"
                                                               << "news"
                                                               << "Spelling bee on Friday!";
    QTest::newRow("asked in mixed case") << news << "NeWs"
                                         << "News"
                                         << "Spelling bee on Friday!";
    // Values are cut to 749 characters; the next row shows a value of exactly 749 is kept whole.
    QTest::newRow("800 characters cut to 749") << "[s]\na=" + QByteArray(800, 'v') << "s"
                                               << "a" << QString(749, 'v');
    QTest::newRow("749 characters kept") << "[s]\na=" + QByteArray(749, 'v') << "s"
                                         << "a" << QString(749, 'v');
    QTest::newRow("missing section") << news << "Version"
                                     << "news"
                                     << "";
    QTest::newRow("missing key") << news << "news"
                                 << "ndate"
                                 << "";
    QTest::newRow("no sections at all") << QByteArray("a=1\nb=2\n") << ""
                                        << "a"
                                        << "";
    // Section names match without case, so [S] repeats [s]. Only the first is searched, which the
    // next row confirms by asking for b, which only the second holds.
    QTest::newRow("duplicate section: first counts")
        << QByteArray("[s]\na=1\n[t]\nb=0\n[S]\na=2\nb=3\n") << "s"
        << "a"
        << "1";
    QTest::newRow("duplicate section: second not searched")
        << QByteArray("[s]\na=1\n[S]\nb=3\n") << "s"
        << "b"
        << "";
    QTest::newRow("duplicate key: first counts") << QByteArray("[s]\na=1\nA=2\n") << "s"
                                                 << "a"
                                                 << "1";
    // A CR alone ends a line as well.
    QTest::newRow("CR-only line ends") << QByteArray("[s]\ra=1\rb=2\r") << "s"
                                       << "b"
                                       << "2";
    QTest::newRow("no line end at the end") << QByteArray("[s]\nb=2") << "s"
                                            << "b"
                                            << "2";
    // Both encodings of the accented letter must give the same text.
    QTest::newRow("Latin-1 bytes") << QByteArray("[s]\na=caf\xE9\n") << "s"
                                   << "a" << QString::fromUtf8("café");
    QTest::newRow("UTF-8 bytes") << QByteArray("[s]\na=caf\xC3\xA9\n") << "s"
                                 << "a" << QString::fromUtf8("café");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[s]\na=1\n") << "s"
                                     << "a"
                                     << "1";
    // A very long line before the key must not stop the search for it.
    QTest::newRow("100,000-character line before")
        << "[s]\nx=" + QByteArray(100000, 'y') + "\na=ok\n"
        << "s"
        << "a"
        << "ok";
    // A very long value is cut to the same 749 characters.
    QTest::newRow("100,000-character value") << "[s]\nx=" + QByteArray(100000, 'y') + "\n"
                                             << "s"
                                             << "x" << QString(749, 'y');
    // A line starting with ";" is a comment; the key and value on the next line are trimmed of
    // spaces.
    QTest::newRow("comment line") << QByteArray("[s]\n;a=1\n a = 2 \n") << "s"
                                  << "a"
                                  << "2";
    // Tabs are trimmed too, and so are blanks inside the brackets; the space inside the value is
    // kept.
    QTest::newRow("spaces around names") << QByteArray("[ s ]\n\ta\t=\t1 2\t\n") << "s"
                                         << "a"
                                         << "1 2";
    // Surrounding quotes are removed, and the spaces inside them are kept.
    QTest::newRow("quotes removed") << QByteArray("[s]\na=\"  q  \"\n") << "s"
                                    << "a"
                                    << "  q  ";
    // A semicolon after a value is part of the value, not a comment.
    QTest::newRow("inline semicolon kept") << QByteArray("[s]\na=1 ; two\n") << "s"
                                           << "a"
                                           << "1 ; two";
    QTest::newRow("empty value") << QByteArray("[s]\na=\n") << "s"
                                 << "a"
                                 << "";
    // Only the first "=" splits the key from the value.
    QTest::newRow("value with =") << QByteArray("[s]\na=b=c\n") << "s"
                                  << "a"
                                  << "b=c";
}

void TstIniFile::readIniValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString path = m_dir.filePath("News.ini");
    QFile f(path);
    // Truncate drops the longer content that an earlier row may have left in the same file.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    QCOMPARE(ReadIniValue(section, key, path), expected);
}

void TstIniFile::missingFileOrFolder()
{
    // A missing file, a folder and an empty path all give an empty string.
    QCOMPARE(ReadIniValue("news", "news", m_dir.filePath("absent.ini")), QString());
    QCOMPARE(ReadIniValue("news", "news", m_dir.path()), QString());
    QCOMPARE(ReadIniValue("news", "news", QString()), QString());
    // Neither a named pipe nor an endless device is read: no hang, no memory growing.
    const QByteArray pipe = QFile::encodeName(m_dir.filePath("pipe.ini"));
    // Opening a named pipe for reading with no writer would block; the call must still return an
    // empty string.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QCOMPARE(ReadIniValue("news", "news", QString::fromUtf8(pipe)), QString());
    // A link to /dev/zero gives endless zero bytes, which must not be read whole.
    QVERIFY(QFile::link("/dev/zero", m_dir.filePath("zero.ini")));
    QCOMPARE(ReadIniValue("news", "news", m_dir.filePath("zero.ini")), QString());
}

void TstIniFile::writeKeepsOtherBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    // [S] and "  Key " match without case. The line is rewritten as Key=new, keeping the stored
    // spelling but not its spaces, while the Latin-1 and 0xFF bytes on other lines come back
    // unchanged.
    QTest::newRow("replace, keeping the key's spelling and odd bytes")
        << QByteArray("; caf\xE9\r\n[S]\r\n  Key = old\r\nz=\xFF\r\n") << "s"
        << "KEY" << QByteArray("; caf\xE9\r\n[S]\r\nKey=new\r\nz=\xFF\r\n");
    // A new key goes after the last filled line of its section, so the blank line that separates
    // sections stays below it.
    QTest::newRow("add to the section, before its blank lines")
        << QByteArray("[a]\nx=1\n\n[b]\ny=2\n") << "A"
        << "k" << QByteArray("[a]\nx=1\nk=new\n\n[b]\ny=2\n");
    // The missing line end after "[a]" is added; a file with no line end to copy gets \n.
    QTest::newRow("add to an empty last section without a line end")
        << QByteArray("[a]") << "a"
        << "k" << QByteArray("[a]\nk=new\n");
    // A new section is set off by a blank line and uses the file's own CR line ends.
    QTest::newRow("new section at the end, CR-only file")
        << QByteArray("[a]\rx=1") << "b"
        << "k" << QByteArray("[a]\rx=1\r\r[b]\rk=new\r");
    QTest::newRow("empty file") << QByteArray() << "b"
                                << "k" << QByteArray("[b]\nk=new\n");
    // Asked names are trimmed before matching, so " s\t" and "\tk " find [s] and k.
    QTest::newRow("names asked with blanks around them") << QByteArray("[s]\nk=1\n") << " s\t"
                                                         << "\tk " << QByteArray("[s]\nk=new\n");
    // A section name of only blanks, once trimmed, matches the empty [] section, and the new key
    // is written trimmed.
    QTest::newRow("new names with blanks are written without them")
        << QByteArray("[]\n=x\n") << " "
        << " key " << QByteArray("[]\n=x\nkey=new\n");
    // Only the first of two same-named sections is searched, so k is added there even though the
    // second already holds it.
    QTest::newRow("first of duplicate sections") << QByteArray("[a]\n[a]\nk=2\n") << "a"
                                                 << "k" << QByteArray("[a]\nk=new\n[a]\nk=2\n");
}

void TstIniFile::writeKeepsOtherBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);

    // IniFile works on bytes in memory; nothing is written to disk.
    IniFile ini(before);
    ini.setValue(section, key, "new");
    QCOMPARE(ini.toBytes(), after);
    // value must find what setValue wrote, through the same trimmed, case-insensitive lookup.
    QCOMPARE(ini.value(section, key), std::optional<QString>("new"));
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
