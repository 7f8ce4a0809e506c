#pragma once

#include <QWidget>
#include <memory>

class QTextLayout;

namespace wl
{

// The speech balloon beside a character: the whole text is laid out from the start, so the
// balloon keeps its size, and the words appear as they are spoken.
class BalloonWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BalloonWindow(const QString &name);
    ~BalloonWindow() override;

    void setFontSize(int points);
    // Everything the balloon draws (letters, padding, tail, corners, line width) `s` times as
    // big, for a window whose content has grown; exactly the design look at 1.
    void setScale(double s);
    double scale() const { return m_scale; }
    // Lays out `fullText` and shows its first `shown` characters.
    void setText(const QString &fullText, int shown);
    QString shownText() const { return m_full.left(m_shown); }
    // Places the balloon above the character's rectangle (below it near the top of the screen),
    // its tail pointing at the character.
    void placeBeside(const QRect &character);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    int px(int designPixels) const;
    QFont wantedFont() const;
    void reshape();
    void relayout();

    QString m_full;
    std::unique_ptr<QTextLayout> m_layout;
    int m_shown = 0;
    bool m_tailDown = true;
    int m_tailX = 40;
    int m_points = 14;
    double m_scale = 1.0;
};

} // namespace wl
