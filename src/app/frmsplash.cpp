#include "app/frmsplash.h"

#include "common/appinfo.h"
#include "common/apppaths.h"
#include "ui/appearance.h"
#include "ui/layoutrules.h"
#include "version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace wl
{

frmSplash::frmSplash(const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_background(contentPath(QStringLiteral("images/splash.png")))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleName(tr("Wordlark is starting"));
    setWindowIcon(icon);
    setWindowTitle(QString::fromLatin1(kProductName));
    // The size is given in twips and converted to pixels, so the labels built below, which read
    // width(), must come after this call.
    setFixedSize(layout::twipsToPixels(6210), layout::twipsToPixels(4215));

    // Each label spans the full window width at the given top, and its height is the font's line
    // height plus 4 pixels, so the text centres horizontally without being clipped.
    const auto centredLabel = [this](const char *name, const QFont &font, int top) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #14315e; background: transparent;"));
        l->setGeometry(0, top, width(), QFontMetrics(font).height() + 4);
        return l;
    };
    lblProductName = centredLabel("lblProductName", look::childFont(24, true), 150);
    lblProductName->setText(QString::fromLatin1(kProductName));
    lblVersion = centredLabel("lblVersion", look::childFont(12, true), 200);
    lblVersion->setText(QStringLiteral("Version ") + dottedVersion());
    lblCopyright = centredLabel("lblCopyright", look::childFont(9), 232);
    lblCopyright->setText(QString::fromUtf8(kCopyright));
    for (QLabel *l : {lblProductName, lblVersion, lblCopyright})
        l->setAccessibleName(l->text());

    // When no primary screen exists the window keeps its default position; otherwise subtracting
    // the window's own centre puts its middle on the centre of the available area.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A null pixmap means the image file could not be read, and the flat fill keeps the labels on
    // a plain background.
    if (m_background.isNull())
        p.fillRect(rect(), QColor(0xcf, 0xec, 0xff));
    else
        p.drawPixmap(rect(), m_background);
    // Emitted on every paint, not only the first, so a listener that needs just one must filter it
    // itself.
    emit painted();
}

} // namespace wl
