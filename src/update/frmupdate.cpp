/*
 * Runs the update check in a small progress window. Up1 opens a Transfer, steps the bar with
 * one-second pauses, connects, downloads the manifest into the application folder and compares its
 * version with this build's. When the server's is newer and the user agrees, UpdateFile downloads
 * the installer and its signature, verifies the installer, renames and starts it, then ends the
 * program. m_outcome is shared by every step: None while the check runs, and any other value, set
 * by finish or by the close box, makes stopped() true so each step returns.
 */
#include "update/frmupdate.h"

#include "common/appinfo.h"
#include "common/apppaths.h"
#include "common/waits.h"
#include "settings/settings.h"
#include "ui/msgbox.h"
#include "update/installersignature.h"
#include "update/serveraccount.h"
#include "update/transfer.h"
#include "update/updaterules.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>

#include "version.h"

namespace wl
{

namespace
{

// Shared by every window; a member left empty falls through to the real browser, process start or
// application exit.
frmUpdate::Actions g_testActions;

// Byte caps and overall time-outs passed to each download: small for the manifest and the
// signature, up to 1 GiB within an hour for the installer.
constexpr qint64 kManifestMaxBytes = 64 * 1024;
constexpr int kManifestTimeoutMs = 30000;
constexpr qint64 kInstallerMaxBytes = 1024LL * 1024 * 1024;
constexpr int kInstallerTimeoutMs = 60 * 60 * 1000; // a stalled transfer ends much sooner
constexpr qint64 kSignatureMaxBytes = 4096;
constexpr int kSignatureTimeoutMs = 30000;

QString productName()
{
    return QString::fromLatin1(kProductName);
}

// The manifest is written over this same name, so when the server has none, the version is read
// from whatever copy already lies there.
QString manifestPath()
{
    return appFolder() + QLatin1Char('/') + productIniFileName();
}

bool openUrl(const QUrl &url)
{
    return g_testActions.openUrl ? g_testActions.openUrl(url) : QDesktopServices::openUrl(url);
}

// A separate program with its own argument list; no shell ever reads the name.
bool startProgram(const QString &program, const QString &folder)
{
    if (g_testActions.startProgram)
        return g_testActions.startProgram(program, folder);
    // Detached, with no arguments and `folder` as its working folder: the installer keeps running
    // after this program ends.
    return QProcess::startDetached(program, {}, folder);
}

void endProgram()
{
    if (g_testActions.endProgram)
        g_testActions.endProgram();
    else
        QCoreApplication::exit(0);
}

} // namespace

void frmUpdate::setActionsForTesting(const Actions &actions)
{
    g_testActions = actions;
}

// No parent: a top-level tool window. Closing only hides it, so outcome() can still be read
// afterwards; a main window deleted meanwhile is not shown again, as m_mainWindow is a QPointer.
frmUpdate::frmUpdate(QWidget *mainWindow) : QWidget(nullptr), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setAccessibleName(QStringLiteral("Checking for updates"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // 5895 x 855 twips; the controls at 120,120 and 120,480.
    setFixedSize(393, 57);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    setWindowTitle(QStringLiteral("Checking server for updates, please wait ......."));

    lblDisclaimer = new QLabel(QStringLiteral("Connecting to server, please wait ....."), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setAccessibleName(QStringLiteral("Update status"));
    lblDisclaimer->setAttribute(Qt::WA_TranslucentBackground);
    QFont bold = lblDisclaimer->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    lblDisclaimer->setFont(bold);
    lblDisclaimer->move(8, 8);
    lblDisclaimer->adjustSize();

    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setAccessibleName(QStringLiteral("Update progress"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    pb1->setGeometry(8, 32, 377, 17);

    if (mainWindow && mainWindow->screen())
        move(mainWindow->screen()->availableGeometry().center() - rect().center());
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0xdf, 0xf1, 0xff));
    sky.setColorAt(1.0, QColor(0xff, 0xf6, 0xd8));
    p.fillRect(rect(), sky);
}

// Marking Closed makes stopped() true, so a step of Up1 waiting in a nested event loop returns
// when it resumes; an outcome already set by finish is kept.
void frmUpdate::closeEvent(QCloseEvent *e)
{
    // Whatever closes it (the check's end or the close box): hide, stop any transfer and bring
    // the main window back.
    if (m_outcome == Outcome::None)
        m_outcome = Outcome::Closed;
    if (m_transfer)
        m_transfer->cancel();
    e->accept();
    hide();
    // Not after an installer was started: the program is ending and the main window stays hidden.
    if (m_mainWindow && m_outcome != Outcome::InstallerStarted)
        m_mainWindow->show();
}

// A null label, the default, keeps the text; an empty but non-null one clears it.
void frmUpdate::setStep(int progress, const QString &label)
{
    pb1->setValue(progress);
    if (!label.isNull()) {
        lblDisclaimer->setText(label);
        lblDisclaimer->adjustSize();
    }
}

// The first outcome wins: when the close box has already made it Closed, `outcome` is dropped.
void frmUpdate::finish(Outcome outcome)
{
    if (m_transfer)
        m_transfer->disconnect();
    if (m_outcome == Outcome::None)
        m_outcome = outcome;
    close();
}

// An outcome set earlier, such as Closed, stays; finish only closes.
void frmUpdate::fallBack()
{
    msgBox(this, productName(),
           QStringLiteral("Unable to transfer from remote system, now launching your web browser."),
           QMessageBox::Ok, QMessageBox::Warning);
    openUrl(QUrl(QString::fromLatin1(kDownloadPage)));
    finish(Outcome::FellBack);
}

// After each wait or transfer, a stopped() check returns at once when the window was closed
// meanwhile.
void frmUpdate::Up1()
{
    m_outcome = Outcome::None;
    m_transfer = std::make_unique<Transfer>(readServerAccount());
    // The close box must work while the server is slow: closing cancels the transfer.
    m_transfer->setUserInputAllowed(true);
    connect(m_transfer.get(), &Transfer::progress, this, [this](qint64 received, qint64 total) {
        // Maps the installer's bytes onto 50..96: 500 of 1000 gives 50 + 46 * 500 / 1000 = 73.
        // qMin holds a count above the total at 96; an unknown total (0) leaves the bar.
        if (m_showDownload && total > 0) // the installer's real progress, between 50 and 96
            pb1->setValue(50 + int(46 * qMin(received, total) / total));
    });
    if (m_transfer->displayAddress().isEmpty())
        return fallBack(); // no usable address: as a host name the server refuses
    setStep(10, QStringLiteral("Logging on to server ....."));
    WaitSeconds(1);
    if (stopped())
        return;
    setStep(20);
    WaitSeconds(1);
    if (stopped())
        return;
    setStep(30, QStringLiteral("Checking for updates ....."));
    WaitSeconds(1);
    if (stopped())
        return;
    setStep(40);
    WaitSeconds(1);
    if (stopped())
        return;
    TransferResult r = m_transfer->connectToServer();
    if (stopped())
        return;
    if (!r.ok())
        return fallBack();
    setStep(50, QStringLiteral("Verifing version ....."));
    setStep(60);
    setStep(70);
    // A manifest the server does not have is no error: the version then reads from what lies
    // in the application folder, or as empty text.
    r = m_transfer->download(productIniFileName(), manifestPath(), kManifestMaxBytes,
                             kManifestTimeoutMs);
    if (stopped())
        return;
    // NotFound goes on with the local copy; any other failure falls back to the browser.
    if (!r.ok() && r.error != TransferResult::NotFound)
        return fallBack();
    setStep(80);
    setStep(90);
    const QString serverVersion =
        store::ReadIniValue(QStringLiteral("Version"), QStringLiteral("Version"), manifestPath());
    setStep(100);
    // Checked only when a manifest arrived: after NotFound the local copy's version, readable or
    // not, goes straight to the comparison.
    if (r.ok() && !isReadableVersion(serverVersion)) {
        // The server sent something, but not a manifest: saying "latest" would be a guess.
        msgBox(this, productName(),
               QStringLiteral("The answer from the update server could not be read, so Wordlark "
                              "cannot tell whether a newer version is ready. Please try again "
                              "later."),
               QMessageBox::Ok, QMessageBox::Warning);
        return finish(Outcome::AnswerUnreadable);
    }

    if (isNewerVersion(serverVersion, versionText())) {
        const auto answer = msgBox(this, productName(),
                                   QStringLiteral("There are newer versions ready for download, "
                                                  "Click OK to download latest version now"),
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question);
        // The close box may have closed this window during the question; then nothing is
        // downloaded.
        if (answer == QMessageBox::Ok && !stopped())
            UpdateFile();
        // UpdateFile has already ended the program; any other result of it, or a Cancel, becomes
        // Declined unless an earlier outcome stands.
        if (m_outcome == Outcome::InstallerStarted)
            return;
        finish(Outcome::Declined);
    } else {
        msgBox(this, productName(),
               QStringLiteral("You have the latest software already installed"), QMessageBox::Ok,
               QMessageBox::Information);
        finish(Outcome::LatestInstalled);
    }
}

void frmUpdate::UpdateFile()
{
    const QString manifest = manifestPath();
    const QString name =
        store::ReadIniValue(QStringLiteral("Files"), QStringLiteral("File1"), manifest);
    const QString sigName =
        store::ReadIniValue(QStringLiteral("Files"), QStringLiteral("File1Sig"), manifest);
    setStep(50, QStringLiteral("Please wait while file is being downloaded ...."));
    processPendingEvents();

    const auto refuse = [this] {
        setStep(100);
        fallBack();
    };
    // Only a bare file name, downloaded into the application folder, is ever taken.
    if (!isPlainFileName(name) || !isPlainFileName(sigName) || sigName == name)
        return refuse();
    // For name "x" the installer lands as "x.download" and its signature as "x.download.sig"; only
    // a verified file is renamed to "x", and discard removes both temporaries on each failure.
    const QString installerPath = appPath(name);
    const QString downloadPath = installerPath + QStringLiteral(".download");
    const QString sigPath = downloadPath + QStringLiteral(".sig");
    const auto discard = [&] {
        QFile::remove(downloadPath);
        QFile::remove(sigPath);
    };

    m_showDownload = true;
    TransferResult r =
        m_transfer->download(name, downloadPath, kInstallerMaxBytes, kInstallerTimeoutMs);
    m_showDownload = false;
    // When stopped, the temporaries go without a fallback: the window is already closing.
    if (stopped() || !r.ok()) {
        discard();
        return stopped() ? void() : refuse();
    }
    // After a full download the bar stands at 96; this takes it to 100.
    setStep(qMin(pb1->value() + 4, 100));
    r = m_transfer->download(sigName, sigPath, kSignatureMaxBytes, kSignatureTimeoutMs);
    QByteArray signature;
    // signature stays empty when its download failed or the file cannot be opened, and
    // verifyInstaller refuses any length but 64.
    if (QFile sigFile(sigPath); r.ok() && sigFile.open(QIODevice::ReadOnly))
        signature = sigFile.readAll();
    // Downloaded code runs only when the maker's signature holds for every byte of it.
    if (stopped() || !verifyInstaller(downloadPath, signature)) {
        discard();
        return stopped() ? void() : refuse();
    }
    QFile::remove(sigPath);
    // The old installer goes first, as QFile::rename does not overwrite an existing file.
    QFile::remove(installerPath);
    if (!QFile::rename(downloadPath, installerPath)) {
        discard();
        return refuse();
    }
    QFile::setPermissions(installerPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    msgBox(this, QStringLiteral("Update Manager"),
           productName() + QStringLiteral(" will now start the update wizard, please wait ....."),
           QMessageBox::Ok, QMessageBox::Information);
    if (!startProgram(installerPath, appFolder())) {
        QFile::remove(installerPath);
        return refuse();
    }
    setStep(100);
    m_transfer->disconnect();
    // Set before hide(): Up1 then returns without finish, and a later closeEvent keeps the main
    // window hidden.
    m_outcome = Outcome::InstallerStarted;
    hide();
    endProgram();
}

} // namespace wl
