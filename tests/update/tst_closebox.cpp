#include "common/timescale.h"
#include "settings/settingdefs.h"
#include "silentserver.h"
#include "ui/msgbox.h"
#include "update/frmupdate.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

using namespace wl;

namespace
{

// Asks for the window to close the way a window manager does when its close box is clicked.
void sendCloseRequest(WId window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(window);
    ev.type = atom("WM_PROTOCOLS");
    ev.data.data32[0] = atom("WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&ev));
    // A round trip, so the request has reached the server before the connection goes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

} // namespace

// The update window's close box while the server keeps it waiting: the close reaches the
// window during the transfer and ends the check at once, with no fall-back to the browser.
class TestCloseBox : public QObject
{
    Q_OBJECT
private slots:
    void closeBoxDuringASlowTransfer()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        QTemporaryDir home;
        qputenv("WORDLARK_HOME", QFile::encodeName(home.path()));
        setTimeScaleForTesting(0.001);
        SilentServer server; // takes the connection and never says a word
        setting::writeText(setting::UpdateServer, server.address());
        QStringList messages;
        QList<QUrl> opened;
        setMessageBoxAnswererForTesting(
            [&](const QString &, const QString &text, QMessageBox::StandardButtons) {
                messages << text;
                return QMessageBox::Ok;
            });
        frmUpdate::setActionsForTesting({[&](const QUrl &url) {
                                             opened << url;
                                             return true;
                                         },
                                         {},
                                         {}});

        frmUpdate form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QElapsedTimer clock;
        qint64 closedAt = -1;
        QTimer::singleShot(1000, &form, [&] {
            sendCloseRequest(form.winId());
            closedAt = clock.elapsed();
        });
        clock.start();
        form.Up1();
        const qint64 ended = clock.elapsed();
        setMessageBoxAnswererForTesting({});
        frmUpdate::setActionsForTesting({});

        QCOMPARE(form.outcome(), frmUpdate::Outcome::Closed);
        QCOMPARE(messages, QStringList());
        QVERIFY(opened.isEmpty());
        QVERIFY(closedAt >= 0);
        QVERIFY2(ended - closedAt < 1500, qPrintable(QString::number(ended - closedAt)));
    }
};

QTEST_MAIN(TestCloseBox)
#include "tst_closebox.moc"
