#pragma once

#include <QWidget>

class QLabel;

namespace wl
{

// The splash window shown while Wordlark starts: a fixed window without caption buttons or a
// task-bar entry, centred on the screen.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(const QIcon &icon, QWidget *parent = nullptr);

    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;

signals:
    void painted(); // after each paint (start-up measurements)

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_background;
};

} // namespace wl
