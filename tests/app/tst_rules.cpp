// Rules of the application shell that need no window: layout arithmetic, the window's size
// limits, the editor command, WaitSeconds near midnight, FileExists and the menu table.
#include "app/menutable.h"
#include "common/fileexists.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "ui/editorlaunch.h"
#include "ui/layoutrules.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <unistd.h>

using namespace wl;

// Qt Test class: each private slot is a test, and a slot ending in _data fills the table of rows
// that its namesake reads with QFETCH, so the test runs once per row.
class AppRules : public QObject
{
    Q_OBJECT
private slots:
    void wholeDivisionRoundsHalfToEvenThenDrops_data();
    void wholeDivisionRoundsHalfToEvenThenDrops();
    void windowSnapsToItsMinimum_data();
    void windowSnapsToItsMinimum();
    void centrePointUsesTheTwipsFactor();
    void contentScalesWithTheSmallerRatio_data();
    void contentScalesWithTheSmallerRatio();
    void scaleStepsBySixteenths_data();
    void scaleStepsBySixteenths();
    void desktopExecLines_data();
    void desktopExecLines();
    void waitSecondsEndsNearMidnight_data();
    void waitSecondsEndsNearMidnight();
    void fileExistsOnlyForReadableFiles();
    void accessKeyMarksItsFirstPlace_data();
    void accessKeyMarksItsFirstPlace();
    void menuTableNamesEachItemOnceAndRunsEachCommandOnce();
};

// Each operand is first rounded to a whole number, with ties going to the even neighbour, and then
// the quotient is truncated: 9 / 2.5 becomes 9 / 2, which gives 4.
void AppRules::wholeDivisionRoundsHalfToEvenThenDrops_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("exact") << 646.0 << 2.0 << qint64(323);
    QTest::newRow("remainder dropped") << 647.0 << 2.0 << qint64(323);
    QTest::newRow("2.5 rounds to 2 first") << 2.5 << 1.0 << qint64(2);
    QTest::newRow("3.5 rounds to 4 first") << 3.5 << 1.0 << qint64(4);
    // 24.5 ties down to the even 24, and 24 / 2 is 12; the next row's 25.5 ties up to 26, giving
    // 13, so rounding every tie up would fail one of the two rows.
    QTest::newRow("operand 24.5 -> 24") << 24.5 << 2.0 << qint64(12);
    QTest::newRow("operand 25.5 -> 26") << 25.5 << 2.0 << qint64(13);
    QTest::newRow("divisor rounds too") << 9.0 << 2.5 << qint64(4);
}

void AppRules::wholeDivisionRoundsHalfToEvenThenDrops()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, expected);
    QCOMPARE(layout::wholeDiv(a, b), expected);
}

// The design size is 647 x 433, and the factor is the smaller of width / 647 and height / 433 but
// never below 1, so a window that is smaller or only wider keeps the design rectangle.
void AppRules::contentScalesWithTheSmallerRatio_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRect>("button"); // a 153 x 25 button 85 px right of the middle
    const QRect design(85, 75, 153, 25);
    QTest::newRow("design size") << QSize(647, 433) << 1.0 << design;
    QTest::newRow("smaller than design") << QSize(600, 300) << 1.0 << design;
    QTest::newRow("only wider") << QSize(1600, 433) << 1.0 << design;
    QTest::newRow("twice") << QSize(1294, 866) << 2.0 << QRect(170, 150, 306, 50);
    // 649 / 433 is about 1.499 and 1920 / 647 is about 2.97, so the height wins; 85, 75, 153 and
    // 25 times 1.499 round to 127, 112, 229 and 37.
    QTest::newRow("height limits") << QSize(1920, 649) << 649.0 / 433 << QRect(127, 112, 229, 37);
    QTest::newRow("width limits") << QSize(970, 1200) << 970.0 / 647 << QRect(127, 112, 229, 37);
}

void AppRules::scaleStepsBySixteenths_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("stepped");
    QTest::newRow("design size") << 1.0 << 1.0;
    QTest::newRow("below the first step") << 1.06 << 1.0;
    QTest::newRow("first step") << 1.0625 << 1.0625;
    QTest::newRow("twice") << 2.0 << 2.0;
    QTest::newRow("a few pixels past twice") << 2.02 << 2.0;
    QTest::newRow("just short of twice") << 1.999 << 1.9375;
    // NaN fails every comparison, so it gets its own row; it comes back as the design factor 1.0.
    QTest::newRow("not a number") << std::nan("") << 1.0;
}

void AppRules::scaleStepsBySixteenths()
{
    QFETCH(double, factor);
    QFETCH(double, stepped);
    QCOMPARE(layout::steppedScale(factor), stepped);
}

void AppRules::contentScalesWithTheSmallerRatio()
{
    QFETCH(QSize, window);
    QFETCH(double, factor);
    QFETCH(QRect, button);
    // scaleFactor is not stepped: the rows expect the raw ratio, such as 649 / 433.
    const double s = layout::scaleFactor(window.width(), window.height());
    QCOMPARE(s, factor);
    QCOMPARE(layout::scaledRect(QRect(85, 75, 153, 25), s), button);
    // A negative offset scales to the negative of the positive one, so a control left of the
    // middle mirrors one on the right: -85 gives -127 at a factor of 1.499.
    QCOMPARE(layout::scaled(-85, s), -button.x());
}

// A width below 9705 is raised to 9700, so 9700 to 9704 also land on 9700; the height has a plain
// minimum of 6000.
void AppRules::windowSnapsToItsMinimum_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("snappedWidth");
    QTest::addColumn<double>("snappedHeight");
    QTest::newRow("stored default width") << 6500.0 << 6500.0 << 9700.0 << 6500.0;
    QTest::newRow("between 9700 and 9704") << 9704.0 << 7000.0 << 9700.0 << 7000.0;
    QTest::newRow("9705 stays") << 9705.0 << 6000.0 << 9705.0 << 6000.0;
    QTest::newRow("too low") << 12000.0 << 5999.0 << 12000.0 << 6000.0;
}

void AppRules::windowSnapsToItsMinimum()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, snappedWidth);
    QFETCH(double, snappedHeight);
    QCOMPARE(layout::snapWidth(width), snappedWidth);
    QCOMPARE(layout::snapHeight(height), snappedHeight);
}

// centreCoordinate multiplies the first argument by 0.0666666, adds half the second, rounds to the
// nearest whole number and clamps the result to the qint16 range.
void AppRules::centrePointUsesTheTwipsFactor()
{
    // 1000 twips * 0.0666666 = 66.6666; plus 323.5 gives 390.1666 -> 390.
    QCOMPARE(layout::centreCoordinate(1000, 647), qint16(390));
    // 15 twips * 0.0666666 = 0.999999, plus 0.5: 1.499999 rounds down, not to 2.
    QCOMPARE(layout::centreCoordinate(15, 1), qint16(1));
    // Past the 16-bit range it stays at the edge instead of wrapping.
    QCOMPARE(layout::centreCoordinate(1e9, 0), qint16(32767));
}

void AppRules::desktopExecLines_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command");
    // The path holds a space and a shell separator, and every row expects it as one argument, so
    // the command is split without a shell and the path is never parsed again.
    const QString path = QStringLiteral("/home/a b/Users/Sam; rm -rf x/words.dat");
    QTest::newRow("%U becomes the file URL, as one argument")
        << QStringLiteral("gedit %U")
        << QStringList{QStringLiteral("gedit"), QUrl::fromLocalFile(path).toString()};
    QTest::newRow("%f") << QStringLiteral("mousepad --new-window %f")
                        << QStringList{QStringLiteral("mousepad"), QStringLiteral("--new-window"),
                                       path};
    QTest::newRow("no file code: path appended")
        << QStringLiteral("kate -b")
        << QStringList{QStringLiteral("kate"), QStringLiteral("-b"), path};
    // %i and %c vanish, %% becomes a single %, and %F is filled with the one path; the quoted
    // program keeps its space.
    QTest::newRow("quoted program, other codes dropped")
        << QStringLiteral("\"/opt/my editor/ed\" %i %c --x=100%% %F")
        << QStringList{QStringLiteral("/opt/my editor/ed"), QStringLiteral("--x=100%"), path};
    QTest::newRow("escaped quote inside quotes")
        << QStringLiteral("ed \"say \\\"hi\\\"\" %f")
        << QStringList{QStringLiteral("ed"), QStringLiteral("say \"hi\""), path};
    // Once %f is dropped nothing is left to run, so the result is empty rather than a command made
    // of the path alone.
    QTest::newRow("nothing to run") << QStringLiteral("  %f ") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void AppRules::desktopExecLines()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, command);
    const QString path = QStringLiteral("/home/a b/Users/Sam; rm -rf x/words.dat");
    QCOMPARE(desktopExecCommand(exec, path), command);
}

// At a time scale of 0.1 the two-second wait lasts 0.2 s; a start one second before midnight, or
// at midnight itself, ends at once, while a start 7.5 s before midnight or at noon runs the full
// wait.
void AppRules::waitSecondsEndsNearMidnight_data()
{
    QTest::addColumn<double>("startAt");
    QTest::addColumn<bool>("endsAtOnce");
    QTest::newRow("23:59:59 ends at once") << 86399.0 << true;
    QTest::newRow("exactly midnight ends at once") << 0.0 << true;
    QTest::newRow("23:59:55 waits") << 86395.0 - 2.5 << false;
    QTest::newRow("noon waits") << 43200.0 << false;
}

void AppRules::waitSecondsEndsNearMidnight()
{
    QFETCH(double, startAt);
    QFETCH(bool, endsAtOnce);
    // A clock that starts at `startAt` and runs at real speed.
    QElapsedTimer real;
    real.start();
    // The injected clock counts up from startAt, so the time of day moves on while WaitSeconds
    // polls it.
    setTimeOfDayForTesting([&] { return startAt + real.elapsed() / 1000.0; });
    setTimeScaleForTesting(0.1); // two seconds become 0.2
    QElapsedTimer t;
    t.start();
    WaitSeconds(2);
    const qint64 ms = t.elapsed();
    // Both hooks are cleared before the checks, so a failing QVERIFY does not leave the injected
    // clock or scale in place for later tests.
    setTimeOfDayForTesting({});
    setTimeScaleForTesting(0);
    // The two bounds sit well apart: under 100 ms counts as an early end, and at least 190 ms of
    // the scaled 200 ms counts as a full wait.
    if (endsAtOnce)
        QVERIFY2(ms < 100, qPrintable(QString::number(ms)));
    else
        QVERIFY2(ms >= 190, qPrintable(QString::number(ms)));
}

// FileExists is true only for a file the process can read: a folder, a missing name, an empty name
// and a write-only file all give false.
void AppRules::fileExistsOnlyForReadableFiles()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("words.dat"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(FileExists(file));
    QVERIFY(!FileExists(dir.path()));                                  // a folder
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("missing.dat")))); // missing
    QVERIFY(!FileExists(QString()));                                   // no name
    if (geteuid() != 0) {                                              // root reads anything
        // Only the owner write bit is left, so the file can no longer be opened for reading.
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        QVERIFY(!FileExists(file));
    }
}

// captionWithKey puts '&' before the first place the key appears, matching case exactly; a zero
// key, or one the caption lacks, leaves the caption as it is.
void AppRules::accessKeyMarksItsFirstPlace_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first letter") << "File" << 'F' << "&File";
    QTest::newRow("inside") << "Introductions" << 'n' << "I&ntroductions";
    // 'S' matches only the capital in "Sentenses", not the lower-case s letters.
    QTest::newRow("case counts") << "Edit Sentenses" << 'S' << "Edit &Sentenses";
    QTest::newRow("first of two") << "Word scramble" << 'o' << "W&ord scramble";
    QTest::newRow("no key") << "Hide toolbar" << char(0) << "Hide toolbar";
    QTest::newRow("key not there") << "Exit" << 'z' << "Exit";
}

void AppRules::accessKeyMarksItsFirstPlace()
{
    QFETCH(QString, caption);
    QFETCH(char, key);
    QFETCH(QString, expected);
    // The caption goes in as Latin-1 bytes because captionWithKey takes a const char pointer.
    QCOMPARE(menus::captionWithKey(caption.toLatin1().constData(), key), expected);
}

// One pass over the whole table checks that menu ids are unique, that six menus sit in the bar,
// that each submenu comes straight after a bar menu, that access keys appear in their captions,
// that object names are unique across menus and items, and that each command belongs to one item.
void AppRules::menuTableNamesEachItemOnceAndRunsEachCommandOnce()
{
    // Menu and item object names go into this one set, so an item may not reuse a menu's name.
    QSet<QString> names;
    QSet<int> commands;
    QSet<int> ids;
    int inBar = 0;
    const menus::Menu *previous = nullptr;
    for (const menus::Menu &m : menus::mainMenus()) {
        QVERIFY2(!ids.contains(int(m.id)), m.objectName);
        ids.insert(int(m.id));
        inBar += m.where == menus::Where::MenuBar ? 1 : 0;
        // A submenu opens from a menu of the bar, never from nothing or the popup.
        if (m.where == menus::Where::Submenu)
            QVERIFY2(previous && previous->where == menus::Where::MenuBar, m.objectName);
        previous = &m;
        // Unlike an item, a menu must have an access key, and its caption must hold it.
        QVERIFY(QByteArray(m.caption).contains(m.accessKey));
        QVERIFY2(!names.contains(m.objectName), m.objectName);
        names.insert(m.objectName);
        QVERIFY(!m.items.empty());
        for (const menus::Item &item : m.items) {
            const QString name = QString::fromLatin1(item.objectName);
            QVERIFY2(name.startsWith(QLatin1String("mnu")) && !names.contains(name),
                     item.objectName);
            names.insert(name);
            // A key the caption does not hold would leave the item without one.
            QVERIFY2(item.accessKey == 0 || QByteArray(item.caption).contains(item.accessKey),
                     item.objectName);
            // An item may start checked only if it can be checked.
            QVERIFY2(!item.checked || item.checkable, item.objectName);
            // Separators carry no caption and share one command value, so they are left out of the
            // uniqueness check.
            if (item.command == menus::Command::Separator) {
                QVERIFY(QByteArray(item.caption).isEmpty());
                continue;
            }
            QVERIFY2(!commands.contains(int(item.command)), item.objectName);
            commands.insert(int(item.command));
        }
    }
    QCOMPARE(inBar, 6);
    // Since every id is distinct, a set of Popup + 1 ids means the table holds exactly that many
    // menus.
    QCOMPARE(ids.size(), int(menus::MenuId::Popup) + 1);
    // Every command but the separator, once.
    QCOMPARE(commands.size(), int(menus::Command::PopupHideToolbar));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication rather than a GUI application, so these tests need
// no display.
QTEST_GUILESS_MAIN(AppRules)
#include "tst_rules.moc"
