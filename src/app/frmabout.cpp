/*
 * Builds the about dialog at a fixed size and places every control at a position given in twips.
 * Each control is converted to pixels through tw. Clicks on the web-address label reach
 * Label9_Click through the dialog's event filter, because a QLabel sends no click signal of its
 * own. paintEvent draws the separating lines over whatever ChildDialog paints.
 */
#include "app/frmabout.h"

#include "common/appinfo.h"
#include "common/apppaths.h"
#include "ui/appearance.h"
#include "ui/layoutrules.h"
#include "ui/webpage.h"
#include "version.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace wl
{

namespace
{
// Every design measure in this dialog is given in twips, and this helper turns it into pixels
// through layout::twipsToPixels.
int tw(int twips)
{
    return layout::twipsToPixels(twips);
}
} // namespace

frmAbout::frmAbout(QWidget *mainWindow)
    : ChildDialog(mainWindow, QStringLiteral("images/about.png"), 4)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(tw(6990), tw(3555));
    // Load step: the icon (taken from the main window), caption, help topic, then the labels.
    setWindowTitle(QStringLiteral("About Vantorel Inc's Wordlark, V") + versionText());
    setAccessibleName(windowTitle());

    // Each label gets its name, a twip box, word wrap and dark blue text on a transparent
    // background. The label is returned so the caller can change its font or wrapping afterwards.
    const auto label = [this](const char *name, int l, int t, int w, int h) {
        auto *lab = new QLabel(this);
        lab->setObjectName(QString::fromLatin1(name));
        lab->setGeometry(tw(l), tw(t), tw(w), tw(h));
        lab->setWordWrap(true);
        lab->setStyleSheet(QStringLiteral("color: #14315e; background: transparent;"));
        return lab;
    };
    Image3 = label("Image3", 120, 120, 2520, 1815);
    Image3->setScaledContents(true);
    Image3->setPixmap(QPixmap(contentPath(QStringLiteral("images/logo.png"))));
    Image3->setAccessibleName(tr("Wordlark logo"));

    lblTitle = label("lblTitle", 2850, 240, 3885, 480);
    QFont titleFont = font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setText(QString::fromLatin1(kProductName));
    lblVersion = label("lblVersion", 2850, 720, 3885, 225);
    lblVersion->setText(QStringLiteral("Version ") + dottedVersion());
    lblDescription = label("lblDescription", 2850, 1200, 3885, 570);
    lblDescription->setText(QString::fromLatin1(kComments));

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setFont(look::serifFont(12, true, true));
    lblCopyright->setStyleSheet(QStringLiteral("color: #14315e; background: transparent;"));
    lblCopyright->setText(QString::fromUtf8(kCopyright));
    // The label must be sized to its text before the move, because the centring below uses its
    // width against the dialog's fixed width.
    lblCopyright->adjustSize();
    // Sizes itself to its text and stays centred on the dialog.
    lblCopyright->move((width() - lblCopyright->width()) / 2, tw(2160));

    Label9 = label("Label9", 1680, 2520, 3255, 225);
    // The lambda turned word wrap on, so it is switched off here to keep the address on one line,
    // centred in its box.
    Label9->setWordWrap(false);
    Label9->setAlignment(Qt::AlignCenter);
    QFont linkFont = look::serifFont(9, true, true);
    linkFont.setUnderline(true);
    Label9->setFont(linkFont);
    Label9->setStyleSheet(QStringLiteral("color: #d00000; background: transparent;"));
    Label9->setText(makerWebAddress());
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->setAccessibleName(tr("Visit us on the web"));
    // This routes the label's mouse events through eventFilter, which turns a button release into
    // Label9_Click.
    Label9->installEventFilter(this);

    lblDisclaimer = label("lblDisclaimer", 120, 3000, 5415, 465);
    QFont small = font();
    small.setPointSizeF(7);
    lblDisclaimer->setFont(small);
    lblDisclaimer->setText(
        tr("Warning: this program is protected by copyright law. Copying or sharing it, or any "
           "part of it, without permission from Vantorel Inc is not allowed."));

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAccessibleName(tr("OK"));
    cmdOK->setGeometry(tw(5640), tw(3120), tw(1260), tw(345));
    cmdOK->setDefault(true);
    // With the button set as default, Enter anywhere in the dialog presses OK, which closes the
    // dialog.
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    centreOnScreen();
}

void frmAbout::Label9_Click()
{
    openMakerWebPage();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *e)
{
    // The click acts on release. Returning true stops the label from seeing that event, and every
    // other event goes on to QDialog::eventFilter.
    if (watched == Label9 && e->type() == QEvent::MouseButtonRelease) {
        Label9_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmAbout::paintEvent(QPaintEvent *e)
{
    // The base class paints first, so the lines below are drawn on top of it.
    ChildDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(tw(840), tw(2040), tw(5760), tw(2040));
    // An etched line: dark grey with a white line below it.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawLine(tw(120), tw(2880), tw(6840), tw(2880));
    p.setPen(QPen(Qt::white, 1));
    // The white line is offset by one pixel after conversion, not in twips, so it touches the grey
    // line at any scale.
    p.drawLine(tw(120), tw(2880) + 1, tw(6840), tw(2880) + 1);
}

} // namespace wl
