#pragma once

#include <QDialog>
#include <QPixmap>

namespace wl
{

// A window of ours that stands in for the main window while it is open (the about box, the
// roles dialog): a fixed dialog with a background picture and a help topic of its own (F1).
// However it closes (a button, Escape, its close box) it hides and shows the main window again,
// whose activate step then runs.
class ChildDialog : public QDialog
{
    Q_OBJECT
public:
    ChildDialog(QWidget *mainWindow, const QString &background, int helpTopic);

    int helpTopic;

public slots:
    void reject() override; // Escape closes like the close box

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Centres the dialog on the screen of the main window.
    void centreOnScreen();

private:
    QWidget *m_main;
    QPixmap m_background;
};

} // namespace wl
