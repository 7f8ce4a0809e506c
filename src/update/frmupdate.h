#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace wl
{

class Transfer;

// The update progress window: fetches the update manifest, compares versions, and downloads,
// checks and starts a newer installer (Up1, UpdateFile).
// (No meta-object of its own: it has no signals or slots, and stays linkable on its own.)
class frmUpdate : public QWidget
{
public:
    // What the program does outside itself; tests put recorders in their place.
    struct Actions {
        std::function<bool(const QUrl &)> openUrl; // default browser
        std::function<bool(const QString &program, const QString &folder)> startProgram;
        std::function<void()> endProgram;
    };
    static void setActionsForTesting(const Actions &actions); // empty members: the real ones

    enum class Outcome {
        None,
        LatestInstalled,
        Declined,
        FellBack,
        InstallerStarted,
        Closed,
        AnswerUnreadable
    };

    // `mainWindow` gives the icon and is shown again when this window closes.
    explicit frmUpdate(QWidget *mainWindow = nullptr);
    ~frmUpdate() override;

    void Up1();
    void UpdateFile();
    Outcome outcome() const { return m_outcome; }

    QLabel *lblDisclaimer = nullptr;
    QProgressBar *pb1 = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void setStep(int progress, const QString &label = QString());
    void fallBack();
    void finish(Outcome outcome);
    bool stopped() const { return m_outcome != Outcome::None; }

    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<Transfer> m_transfer;
    Outcome m_outcome = Outcome::None;
    bool m_showDownload = false; // the bar follows the bytes of the installer only
};

} // namespace wl
