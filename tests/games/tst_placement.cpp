// The game windows under a real X server and window manager, where a window's frame and the
// moment a move takes effect are the window manager's business: an unmoved window comes back
// exactly where it stood, and the Genie starts from where the window was put.
#include "gamefixture.h"

#include "games/gamewindow.h"
#include "games/scramble/frmscramble.h"
#include "games/scramble/letterbutton.h"
#include "settings/settings.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace wl;

class GamePlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scrambleComesBackWhereItStood();

private:
    QProcess m_windowManager;
};

void GamePlacementTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        QSKIP("needs the openbox window manager");
    m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    QTest::qWait(1000); // the window manager takes over the screen
}

void GamePlacementTest::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(3000);
    }
}

void GamePlacementTest::scrambleComesBackWhereItStood()
{
    GameFixture fx;
    GameFixture::useTestGenie(true);
    fx.writeWords({"cat", "dog", "sun"});
    ProgramState::instance().introsFlag = 1;
    store::SaveAppSetting("Wordlark", "Settings", "ScrambleLeft", "1005");
    store::SaveAppSetting("Wordlark", "Settings", "ScrambleTop", "2205");
    const QPoint stored(67, 147);
    fx.mainWindow.show();
    for (int opening = 1; opening <= 4; ++opening) {
        fx.startTranscript();
        fx.mainWindow.hide();
        QPointer<frmScramble> w = new frmScramble(&fx.mainWindow);
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(!fx.requests(QStringLiteral("frmScramble")).isEmpty(), 10000);
        // The Genie's first place is worked out from where the window was put.
        const QPoint c = games::centrePoint(stored, w->size());
        const QString moveTo =
            QStringLiteral("Genie\tMoveTo\t%1,%2").arg(c.x() - 75).arg(c.y() - 150);
        QTRY_VERIFY_WITH_TIMEOUT(
            fx.requests(QStringLiteral("frmScramble")).contains("Genie\tShow\t"), 10000);
        QVERIFY2(fx.requests(QStringLiteral("frmScramble")).contains(moveTo),
                 qPrintable(QStringLiteral("opening %1, window at %2,%3: ")
                                .arg(opening)
                                .arg(w->geometry().x())
                                .arg(w->geometry().y()) +
                            fx.requests(QStringLiteral("frmScramble")).join(QLatin1Char('|'))));
        QTRY_COMPARE_WITH_TIMEOUT(w->geometry().topLeft(), stored, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(w->cmdlet[0]->isVisible() || !w->isVisible(), 20000);
        w->Command1->click();
        QTRY_VERIFY(!w);
        QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "ScrambleLeft", ""),
                 QStringLiteral("1005"));
        QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "ScrambleTop", ""),
                 QStringLiteral("2205"));
    }
}

QTEST_MAIN(GamePlacementTest)
#include "tst_placement.moc"
