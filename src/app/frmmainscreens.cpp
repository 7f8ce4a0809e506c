// The main window's screens: clearing, centring, pictures and the toolbar's enabled state.
#include "app/frmmain.h"
#include "common/apppaths.h"
#include "common/buttonwords.h"
#include "ui/appearance.h"
#include "ui/keyboardframe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace wl
{

void frmMain::styleControls()
{
    const QFont heading = look::serifFont(9.75, true);
    for (QLabel *l : {ui.Label1, ui.Label2}) {
        l->setFont(heading);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
    }
    ui.Label1->setText(tr("PLEASE ENTER OR SELECT YOUR NAME"));
    ui.Label1->adjustSize();
    ui.Label2->adjustSize();

    ui.WORDTEXT->setFont(look::childFont(12));
    ui.SENTEXT->setFont(look::childFont(12));
    ui.UNText->setFont(look::childFont(11));
    // The answer box keeps its big letters but never cuts them off.
    ui.TESTWORD->setFont(look::fittedChildFont(48, ui.TESTWORD->height() - 10));

    const QCursor pencil = look::pencilCursor();
    for (QPushButton *b : {ui.CMDCON, ui.CMDNEW, ui.CMDOLD, ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT,
                           ui.CMDCON2, ui.cmdgame[0], ui.cmdgame[1], ui.cmdgame[2]}) {
        b->setCursor(pencil);
        b->setProperty("picture", true);
    }
    for (QLineEdit *e : {ui.WORDTEXT, ui.SENTEXT, ui.TESTWORD}) {
        e->setCursor(pencil);
        e->setProperty("greenBox", true);
    }

    const QFont keyFont = look::fittedChildFont(18, ui.cmdalpha[0]->height() - 4);
    const QFont wideKeyFont = look::childFont(12, true);
    for (QPushButton *k : ui.cmdalpha)
        k->setFont(k->text().size() == 1 ? keyFont : wideKeyFont);
    for (int i = 0; i < int(ui.Shape1.size()); ++i) {
        ui.Shape1[i]->setFrameShape(QFrame::Box);
        ui.Shape1[i]->setLineWidth(5);
        ui.Shape1[i]->setProperty("gameFrame", i);
        ui.Shape1[i]->raise(); // the frame is drawn around the picture, over its edge
    }
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->raise(); // the toolbar stays above the banner it overlaps

    // One style sheet for the whole window, parsed once.
    m_central->setStyleSheet(
        QStringLiteral(
            "QLabel#Label1, QLabel#Label2 { color: #14315e; background: transparent; }"
            "QPushButton[picture=\"true\"] { border: none; padding: 0;"
            " background: transparent; }"
            "QPushButton[picture=\"true\"]:pressed { padding-top: 2px;"
            " padding-left: 2px; }"
            "QComboBox#UNText QAbstractItemView { background: white; color: black; }"
            "QComboBox#UNText QLineEdit { background: transparent; color: white; }"
            "wl--KeyboardFrame { background: #fff4c9; border: 2px solid #e0a800;"
            " border-radius: 6px; }"
            "wl--KeyboardFrame QPushButton { background: white;"
            " border: 1px solid #b48a00; border-radius: 5px; color: #14315e; }"
            "wl--KeyboardFrame QPushButton:pressed { background: #ffd54a; }"
            "wl--KeyboardFrame QLabel { color: #14315e; background: transparent;"
            " border: none; }"
            "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
            " stop:1 #e3f2fd); border: 1px solid #90caf9; border-radius: 8px; color: #14315e; }"
            "QToolButton:hover { background: #fff4c9; border-color: #e0a800; }"
            "QToolButton:pressed { background: #ffd54a; }"
            "QToolButton:disabled { background: #f4f7f9; border-color: #cfd8dc; color: #90a4ae; }"
            "QFrame[gameFrame=\"0\"] { border: 5px solid #e53935; background: transparent; }"
            "QFrame[gameFrame=\"1\"] { border: 5px solid #1e88e5; background: transparent; }"
            "QFrame[gameFrame=\"2\"] { border: 5px solid #43a047; background: transparent; }") +
        look::greenBoxStyle(QStringLiteral("QLineEdit[greenBox=\"true\"]")) +
        look::greenBoxStyle(QStringLiteral("QComboBox#UNText")));
}

void frmMain::ScreenClear()
{
    ui.Label1->hide();
    ui.Label2->hide();
    ui.Label1->setText(tr("PLEASE ENTER OR SELECT YOUR NAME"));
    ui.Label1->adjustSize();
    ui.CMDCON->hide();
    ui.CMDNEW->hide();
    ui.CMDOLD->hide();
    ui.CMDOLD->setEnabled(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT, ui.frmkey, ui.CMDCON2,
                                          ui.UNText, ui.WORDTEXT, ui.SENTEXT, ui.TESTWORD})
        w->hide();
    m_session.words.clear();
    m_session.sentences.clear();
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        ui.cmdgame[i]->hide();
        ui.Shape1[i]->hide();
    }
}

bool frmMain::keyboardOpen() const
{
    return ui.frmkey->height() == layout::kKeyboardOpenHeight;
}

void frmMain::Screensize()
{
    GetCenter();
    const int W = m_central->width();
    const int H = m_central->height();
    const bool open = keyboardOpen();
    int count = 0;
    const layout::ControlOffset *offsets = layout::screenOffsets(&count);
    const auto control = [this](const char *name) {
        return m_central->findChild<QWidget *>(QString::fromLatin1(name));
    };
    for (int i = 0; i < count; ++i)
        if (QWidget *c = control(offsets[i].name))
            c->move(layout::centred(W, c->width(), offsets[i].dx), c->y());
    const auto placeTop = [&](const layout::ControlOffset &o) {
        if (QWidget *c = control(o.name))
            c->move(c->x(), layout::centred(H, c->height(), open ? o.dyOpen : o.dyClosed));
    };
    for (int i = 0; i < count; ++i)
        if (!layout::isTestScreen(offsets[i]))
            placeTop(offsets[i]);
    for (int i = 0; i < count; ++i)
        if (layout::isTestScreen(offsets[i]))
            placeTop(offsets[i]);

    // The game buttons sit side by side in the middle, each inside its frame.
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        const int dx = (i - 1) * 200;
        ui.cmdgame[i]->move(layout::centred(W, ui.cmdgame[i]->width(), dx),
                            layout::centred(H, ui.cmdgame[i]->height(), 30));
        ui.Shape1[i]->setGeometry(ui.cmdgame[i]->geometry());
    }
    placeBanner();
}

void frmMain::placeBanner()
{
    ui.Image1->move((m_central->width() - ui.Image1->width()) / 2, ui.Image1->y());
}

void frmMain::GetCenter()
{
    // The program's active window, normally this one; with none of ours active the point keeps
    // its last value.
    QWidget *active = QApplication::activeWindow();
    // Before any of our windows has ever been active (started in the background, or a desktop
    // without a window manager) the point has no previous value: use this window's own.
    if (!active && m_centre.isNull() && isVisible())
        active = this;
    if (!active)
        return;
    const layout::Placement p = placementTwips();
    const double leftTw = active == this ? p.left : layout::pixelsToTwips(active->x());
    const double topTw = active == this ? p.top : layout::pixelsToTwips(active->y());
    m_centre = QPoint(layout::centreCoordinate(leftTw, m_central->width()),
                      layout::centreCoordinate(topTw, m_central->height()));
}

void frmMain::DrawImage()
{
    const struct {
        QPushButton *button;
        const char *file;
    } pictures[] = {
        {ui.CMDCON, "continue.gif"},     {ui.CMDNEW, "new.gif"},
        {ui.CMDOLD, "test.gif"},         {ui.CMDNEXT, "enter.gif"},
        {ui.CMDDONE, "start.gif"},       {ui.CMDRPT, "hear.gif"},
        {ui.CMDCON2, "finish.gif"},      {ui.cmdgame[0], "search.gif"},
        {ui.cmdgame[1], "scramble.gif"}, {ui.cmdgame[2], "missed.gif"},
    };
    for (const auto &pic : pictures) {
        if (const char *words = buttonwords::wordsOf(pic.file))
            pic.button->setToolTip(QString::fromUtf8(words)); // the words the characters use
        QPixmap pm;
        if (!pm.load(contentPath(QStringLiteral("images/") + QString::fromLatin1(pic.file))))
            continue; // this button keeps what it had; the next one is tried
        pic.button->setIcon(QIcon(pm));
        pic.button->setIconSize(pic.button->size());
    }
}

void frmMain::ShowMenu()
{
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->setEnabled(true);
}

void frmMain::HideMenu()
{
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->setEnabled(false);
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    resizeStep();
}

void frmMain::resizeStep()
{
    if (isMinimized())
        return;
    layout::Placement p = placementTwips();
    const double w = layout::snapWidth(p.width);
    if (w != p.width) {
        p.width = w;
        setPlacementTwips(p);
    }
    const double h = layout::snapHeight(p.height);
    if (h != p.height) {
        p.height = h;
        setPlacementTwips(p);
    }
    Screensize();
}

} // namespace wl
