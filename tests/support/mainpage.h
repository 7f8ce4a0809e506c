#pragma once

// The main window as the tests see it: its controls and menu items found by their object
// names (the names the transcript and screen readers use), its procedures through the screen
// flow. Tests click and read through this page, never through the window's members.
#include "app/frmmain.h"
#include "app/screenflow.h"
#include "characters/agent.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace wl::testing
{

class MainPage
{
public:
    explicit MainPage(frmMain &window) : m_w(window) {}

    frmMain &window() const { return m_w; }
    ScreenFlow &flow() const { return m_w.flow(); }

    QToolButton *tbar1(int index) const
    {
        return find<QToolButton>(QStringLiteral("tbar1(%1)").arg(index));
    }
    // The toolbar's buttons, in index order (there is no tbar1(9)).
    QList<QToolButton *> toolbar() const
    {
        QList<QToolButton *> out;
        for (int i = 0; i <= 10; ++i)
            if (QToolButton *b = m_w.findChild<QToolButton *>(QStringLiteral("tbar1(%1)").arg(i)))
                out << b;
        return out;
    }
    QPushButton *cmdalpha(int index) const
    {
        return find<QPushButton>(QStringLiteral("cmdalpha(%1)").arg(index));
    }
    QList<QPushButton *> keys() const
    {
        QList<QPushButton *> out;
        for (int i = 0; i < 35; ++i)
            out << cmdalpha(i);
        return out;
    }
    QAction *menu(const char *name) const { return find<QAction>(QString::fromLatin1(name)); }
    QMenu *menuBox(const char *name) const { return find<QMenu>(QString::fromLatin1(name)); }
    QWidget *control(const char *name) const { return find<QWidget>(QString::fromLatin1(name)); }
    QTimer *Timer1() const { return find<QTimer>(QStringLiteral("Timer1")); }
    Agent *agent() const { return m_w.findChild<Agent *>(); }

private:
    template <typename T> T *find(const QString &name) const
    {
        T *found = m_w.findChild<T *>(name);
        if (!found)
            qFatal("The main window has no %s", qPrintable(name));
        return found;
    }

    frmMain &m_w;
};

inline MainPage page(frmMain &window)
{
    return MainPage(window);
}

} // namespace wl::testing
