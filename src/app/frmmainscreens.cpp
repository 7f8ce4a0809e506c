// The main window's screens: clearing, centring, pictures and the toolbar's enabled state.
#include "app/frmmain.h"
#include "characters/agent.h"
#include "common/apppaths.h"
#include "common/buttonwords.h"
#include "ui/appearance.h"
#include "ui/focusring.h"
#include "ui/keyboardframe.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace wl
{

// Some fonts are fitted to control heights, so this must run at the design size. setEasyRead first
// returns the window to scale 1 for that reason.
void frmMain::styleFonts()
{
    const QFont heading = look::headingFont(9.75);
    for (QLabel *l : {ui.Label1, ui.Label2}) {
        l->setFont(heading);
        // The headings are resized to fit their text in the new font.
        l->adjustSize();
    }
    ui.WORDTEXT->setFont(look::childFont(12));
    ui.SENTEXT->setFont(look::childFont(12));
    ui.UNText->setFont(look::childFont(11));
    // The answer box keeps its big letters but never cuts them off.
    ui.TESTWORD->setFont(look::fittedChildFont(48, ui.TESTWORD->height() - 10));
    const QFont keyFont = look::fittedChildFont(18, ui.cmdalpha[0]->height() - 4);
    const QFont wideKeyFont = look::childFont(12, true);
    // Keys with a one-letter caption get the fitted key font, and longer captions get the smaller
    // child font.
    for (QPushButton *k : ui.cmdalpha)
        k->setFont(k->text().size() == 1 ? keyFont : wideKeyFont);
}

// The mark is set even when nothing changes.
void frmMain::setEasyRead(bool on)
{
    ui.mnueasyread->setChecked(on);
    if (on == look::easyRead())
        return;
    look::setEasyRead(on);
    // The design fonts are chosen at the design size, then the window grows them again.
    const double s = m_scale;
    // The order matters. Fonts are restyled at scale 1, then recorded as the new design. If
    // recordDesign were skipped, applyScale would bring back the old design fonts.
    applyScale(1.0);
    styleFonts();
    recordDesign();
    if (s != 1.0)
        applyScale(s);
    // Screensize centres the controls again at their new sizes.
    Screensize();
}

void frmMain::styleControls()
{
    for (QLabel *l : {ui.Label1, ui.Label2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
    }
    ui.Label1->setText(tr("PLEASE ENTER OR SELECT YOUR NAME"));
    styleFonts();

    const QCursor pencil = look::pencilCursor();
    for (QPushButton *b : {ui.CMDCON, ui.CMDNEW, ui.CMDOLD, ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT,
                           ui.CMDCON2, ui.cmdgame[0], ui.cmdgame[1], ui.cmdgame[2]}) {
        b->setCursor(pencil);
        // The properties "picture", "greenBox" and "gameFrame" are what the style sheet below
        // selects on, so a property and its selector must change together.
        b->setProperty("picture", true);
    }
    for (QLineEdit *e : {ui.WORDTEXT, ui.SENTEXT, ui.TESTWORD}) {
        e->setCursor(pencil);
        e->setProperty("greenBox", true);
    }

    for (int i = 0; i < int(ui.Shape1.size()); ++i) {
        ui.Shape1[i]->setFrameShape(QFrame::Box);
        ui.Shape1[i]->setLineWidth(5);
        // Frame i matches the selector gameFrame 0, 1 or 2, which gives each game its own border
        // colour.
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

// Hides every control of every screen, so each screen shows only what it needs.
void frmMain::ScreenClear()
{
    ui.Label1->hide();
    ui.Label2->hide();
    ui.Label1->setText(tr("PLEASE ENTER OR SELECT YOUR NAME"));
    ui.Label1->adjustSize();
    ui.CMDCON->hide();
    ui.CMDNEW->hide();
    ui.CMDOLD->hide();
    // CMDOLD is also disabled, so a screen that uses it must enable it again.
    ui.CMDOLD->setEnabled(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT, ui.frmkey, ui.CMDCON2,
                                          ui.UNText, ui.WORDTEXT, ui.SENTEXT, ui.TESTWORD})
        w->hide();
    // Each clear empties the session's word and sentence lists.
    m_session.words.clear();
    m_session.sentences.clear();
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        ui.cmdgame[i]->hide();
        ui.Shape1[i]->hide();
    }
}

bool frmMain::keyboardOpen() const
{
    // The check compares the height at the current scale, so it must be read before m_scale
    // changes.
    return ui.frmkey->height() == layout::scaled(layout::kKeyboardOpenHeight, m_scale);
}

// Takes the current geometry and fonts as the design look, so it must run at scale 1.
void frmMain::recordDesign()
{
    m_design.clear();
    const auto keep = [this](QWidget *w, Grow grow) {
        m_design.push_back({w, grow, w->geometry(), w->font()});
    };
    int count = 0;
    const layout::ControlOffset *offsets = layout::screenOffsets(&count);
    // Controls listed in screenOffsets are only resized here, because Screensize positions them.
    // The keyboard and the headings are left out: the keyboard is handled apart, and the headings
    // only follow their font.
    for (int i = 0; i < count; ++i)
        if (QWidget *c = m_central->findChild<QWidget *>(QString::fromLatin1(offsets[i].name)))
            if (c != ui.frmkey && c != ui.Label1 && c != ui.Label2)
                keep(c, Grow::Sized);
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        keep(ui.cmdgame[i], Grow::Sized);
        keep(ui.Shape1[i], Grow::Sized);
    }
    for (QLabel *l : {ui.Label1, ui.Label2})
        keep(l, Grow::FontOnly);
    // Keys and toolbar buttons keep a scaled copy of their design rectangle, so their place grows
    // as well.
    for (QPushButton *k : ui.cmdalpha)
        keep(k, Grow::Placed);
    for (QLabel *caption : ui.frmkey->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        keep(caption, Grow::FontOnly);
    for (QToolButton *b : ui.tbar1)
        if (b)
            keep(b, Grow::Placed);
    m_keyboardDesignWidth = ui.frmkey->width();
    // The original pictures are kept so that each rescale starts from the design picture and never
    // from a copy that was already scaled.
    m_bannerPicture = ui.Image1->pixmap();
    m_larkPicture = ui.Image2->pixmap();
}

void frmMain::applyScale(double s)
{
    // Read before m_scale changes, since keyboardOpen compares against the height at the old
    // scale.
    const bool open = keyboardOpen();
    m_scale = s;
    if (m_agent)
        m_agent->setContentScale(s);
    const auto px = [s](int v) { return layout::scaled(v, s); };
    for (const DesignLook &d : m_design) {
        QFont font = look::scaledFont(d.font, s);
        if (auto *tool = qobject_cast<QToolButton *>(d.widget))
            font = captionWithin(tool->text(), d.font, font, s);
        d.widget->setFont(font);
        switch (d.grow) {
        case Grow::Placed:
            d.widget->setGeometry(layout::scaledRect(d.rect, s));
            break;
        case Grow::Sized:
            d.widget->resize(px(d.rect.width()), px(d.rect.height()));
            break;
        case Grow::FontOnly:
            d.widget->adjustSize();
            break;
        }
    }
    // The keyboard grows from its design width and keeps its open or closed height.
    ui.frmkey->resize(px(m_keyboardDesignWidth),
                      px(open ? layout::kKeyboardOpenHeight : layout::kKeyboardClosedHeight));
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->setIconSize(QSize(px(40), px(40)));
    if (m_ring)
        m_ring->setScale(s);

    // At scale 1, or for an empty picture, the picture is returned unscaled.
    const auto picture = [s](const QPixmap &pm) {
        return s == 1.0 || pm.isNull()
                   ? pm
                   : pm.scaled(pm.size() * s, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    ui.Image1->setPixmap(picture(m_bannerPicture));
    ui.Image2->setPixmap(picture(m_larkPicture));
    ui.Image1->adjustSize();
    ui.Image2->adjustSize();
    // The mnuhide mark decides whether the pictures sit below the toolbar row.
    const bool toolbarShown = !ui.mnuhide->isChecked();
    ui.Image1->move(ui.Image1->x(), toolbarShown ? px(56) : 0);
    // Image2 gets a fixed left edge; the banner's x is centred later by placeBanner.
    ui.Image2->move(px(12), px(toolbarShown ? 112 : 56));
    for (QPushButton *b : {ui.CMDCON, ui.CMDNEW, ui.CMDOLD, ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT,
                           ui.CMDCON2, ui.cmdgame[0], ui.cmdgame[1], ui.cmdgame[2]})
        showPicture(b);
}

// Letters do not grow exactly in step with their size: at a large scale a caption can come out
// wider than its button grew, and the style would cut out its middle. Such a caption is set a
// little smaller, never wider than the scale times its design width.
QFont frmMain::captionWithin(const QString &text, const QFont &design, QFont font, double s)
{
    // For example, a caption 100 units wide at design size and scale 1.5 gets a limit of 150.5.
    // Each try shrinks the font by 3 percent, and 20 tries bring it down to about 54 percent. A
    // pixel-sized font shrinks 1 pixel per try and stops at 1.
    const double limit = QFontMetricsF(design).horizontalAdvance(text) * s + 0.5;
    for (int tries = 0; tries < 20 && QFontMetricsF(font).horizontalAdvance(text) > limit;
         ++tries) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 0.97);
        else if (font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
        else
            break;
    }
    return font;
}

void frmMain::showPicture(QPushButton *button)
{
    // The picture comes from DrawImage's "designPicture" property. A button without one is left as
    // it is.
    const QPixmap pm = button->property("designPicture").value<QPixmap>();
    if (pm.isNull())
        return;
    // An icon never draws its picture bigger than it is: a grown button gets a grown copy.
    button->setIcon(QIcon(m_scale == 1.0 ? pm
                                         : pm.scaled(pm.size() * m_scale, Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation)));
    // The icon size follows the button's current size, so the button must already be resized.
    // applyScale resizes first and calls this afterwards.
    button->setIconSize(button->size());
}

void frmMain::Screensize()
{
    // The scale is recomputed from the window size in steps. applyScale runs only when the stepped
    // value changes.
    const double s = layout::steppedScale(layout::scaleFactor(width(), height()));
    const double before = m_scale;
    if (s != m_scale)
        applyScale(s);
    const QPoint from = m_centre;
    GetCenter();
    // The characters were placed from the centre point: they keep their place against the
    // content as it grows or the point moves.
    if (m_agent && !from.isNull())
        m_agent->followContent(from, before, m_centre, s);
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
            c->move(layout::centred(W, c->width(), layout::scaled(offsets[i].dx, s)), c->y());
    const auto placeTop = [&](const layout::ControlOffset &o) {
        if (QWidget *c = control(o.name))
            c->move(c->x(), layout::centred(H, c->height(),
                                            layout::scaled(open ? o.dyOpen : o.dyClosed, s)));
    };
    // Non-test entries are placed first and test-screen entries last. If a control has entries of
    // both kinds, the test-screen top is the one kept.
    for (int i = 0; i < count; ++i)
        if (!layout::isTestScreen(offsets[i]))
            placeTop(offsets[i]);
    for (int i = 0; i < count; ++i)
        if (layout::isTestScreen(offsets[i]))
            placeTop(offsets[i]);

    // The game buttons sit side by side in the middle, each inside its frame.
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        // Index 0, 1 and 2 gives -200, 0 and 200 design units, so the middle game sits at the
        // centre.
        const int dx = layout::scaled((i - 1) * 200, s);
        ui.cmdgame[i]->move(layout::centred(W, ui.cmdgame[i]->width(), dx),
                            layout::centred(H, ui.cmdgame[i]->height(), layout::scaled(30, s)));
        // Each frame takes its button's rectangle. It was raised in styleControls, so it is drawn
        // over the picture's edge.
        ui.Shape1[i]->setGeometry(ui.cmdgame[i]->geometry());
    }
    placeBanner();
}

void frmMain::placeBanner()
{
    // Only x changes; the banner's height in the window stays as ShowToolbar or HideToolbar set
    // it.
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
    // For this window the stored twips are used, so rounding does not move the point. Any other
    // active window's pixel position is converted to twips.
    const double leftTw = active == this ? p.left : layout::pixelsToTwips(active->x());
    const double topTw = active == this ? p.top : layout::pixelsToTwips(active->y());
    m_centre = QPoint(layout::centreCoordinate(leftTw, m_central->width()),
                      layout::centreCoordinate(topTw, m_central->height()));
}

void frmMain::DrawImage()
{
    // Each button is paired with its picture file. The same file name also looks up the tooltip
    // words.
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
        pic.button->setProperty("designPicture", pm);
        showPicture(pic.button);
    }
}

void frmMain::ShowMenu()
{
    // These enable the toolbar buttons; the menus are not touched. The empty slot at index 9 is
    // skipped.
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
    // Every resize goes through the snapping step, which ends in Screensize.
    resizeStep();
}

void frmMain::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    // A window manager often reports the new place of a grown window after its new size.
    if (!isVisible() || isMinimized() || m_centre.isNull())
        return;
    const QPoint from = m_centre;
    GetCenter();
    // The scale is the same before and after, so the characters only shift with the window.
    if (m_agent)
        m_agent->followContent(from, m_scale, m_centre, m_scale);
}

void frmMain::resizeStep()
{
    // A minimized window is not snapped or re-laid out.
    if (isMinimized())
        return;
    // Width and height are snapped one at a time, and the placement is set after each snap that
    // changes a value.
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
    // Screensize runs whether or not anything was snapped.
    Screensize();
}

} // namespace wl
