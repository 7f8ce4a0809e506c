/*
 * Shows the HTML help pages in one non-modal dialog shared by the whole program. showHelp creates
 * the dialog on first use and points it at a topic's page; the dialog deletes itself when closed,
 * and the guarded pointer then turns null so the next call builds a new one. Back and Contents
 * follow the browser's own history.
 */
#include "ui/helpviewer.h"

#include "common/apppaths.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace wl
{

namespace
{
// Null until the first showHelp and again after the dialog closes and deletes itself.
QPointer<HelpViewer> g_viewer;
}

HelpViewer::HelpViewer(QWidget *parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setAccessibleName(tr("Wordlark help"));
    setWindowTitle(tr("Wordlark Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(680, 560);

    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(tr("Help page"));
    // Relative links and images in the pages resolve against the help folder.
    m_browser->setSearchPaths({contentPath(QStringLiteral("help"))});
    m_browser->setOpenExternalLinks(true);
    QFont f = m_browser->font();
    f.setPointSizeF(11);
    m_browser->setFont(f);

    auto *buttons = new QDialogButtonBox(this);
    auto *back = buttons->addButton(tr("&Back"), QDialogButtonBox::ActionRole);
    auto *contents = buttons->addButton(tr("&Contents"), QDialogButtonBox::ActionRole);
    auto *close = buttons->addButton(QDialogButtonBox::Close);
    back->setObjectName(QStringLiteral("helpBack"));
    contents->setObjectName(QStringLiteral("helpContents"));
    close->setObjectName(QStringLiteral("helpClose"));
    back->setAccessibleName(tr("Back"));
    contents->setAccessibleName(tr("Contents"));
    close->setAccessibleName(tr("Close help"));
    back->setEnabled(false);
    // Back is enabled only while the browser has a page to go back to.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // Topic 1 has no case of its own and falls to the contents page.
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(1); });
    // The Close button and Escape both reject; closing deletes the dialog because of
    // WA_DeleteOnClose.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
}

QString HelpViewer::pageForTopic(int topic)
{
    switch (topic) {
    case 4:
        return QStringLiteral("about.html");
    case 5:
        return QStringLiteral("newweek.html");
    case 6:
        return QStringLiteral("test.html");
    case 7:
        return QStringLiteral("games.html");
    case 8:
        return QStringLiteral("characters.html");
    // Topics 1, 2, 3 and any unknown number all give the contents page.
    default:
        return QStringLiteral("index.html");
    }
}

void HelpViewer::showTopic(int topic)
{
    const QString page = pageForTopic(topic);
    // The pages share one style sheet.
    QFile css(contentPath(QStringLiteral("help/help.css")));
    if (css.open(QIODevice::ReadOnly))
        m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    // A missing page shows a message instead, so the viewer never stays blank.
    if (QFileInfo::exists(contentPath(QStringLiteral("help/") + page))) {
        m_browser->setSource(QUrl::fromLocalFile(contentPath(QStringLiteral("help/") + page)));
    } else {
        m_browser->setHtml(tr("<h2>Help is missing</h2><p>The help pages were not found in "
                              "the <b>help</b> folder beside Wordlark. Installing Wordlark "
                              "again puts them back.</p>"));
    }
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().fileName();
}

void showHelp(int topic, QWidget *parent)
{
    // `parent` matters only when the viewer is created; a viewer already open keeps its parent.
    if (!g_viewer)
        g_viewer = new HelpViewer(parent);
    g_viewer->showTopic(topic);
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
}

HelpViewer *openHelpViewer()
{
    // Null when no viewer is open.
    return g_viewer;
}

} // namespace wl
