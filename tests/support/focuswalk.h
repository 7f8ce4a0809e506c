#pragma once

// Walks a window's focus chain with the keys a child would press, for the tests that check
// each screen and window can be used from the keyboard alone.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace wl::testing
{

// The control a focus stands for: the line edit inside a box stands for the box.
inline QWidget *namedControl(QWidget *w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w;
}

inline QString focusName(QWidget *w)
{
    w = namedControl(w);
    return w ? w->objectName() : QString();
}

// Presses Tab (Shift+Tab when `backwards`) from `first` round the window until the focus
// comes back to it; the names of the controls visited, `first` included, as one line.
inline QString focusWalk(QWidget *first, bool backwards = false)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList seen{focusName(QApplication::focusWidget())};
    for (int guard = 0; guard < 200; ++guard) {
        QWidget *at = QApplication::focusWidget();
        if (!at)
            break;
        if (backwards)
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(at, Qt::Key_Tab);
        const QString now = focusName(QApplication::focusWidget());
        if (now == seen.first())
            return seen.join(QLatin1Char(' '));
        seen << now;
    }
    return (seen << QStringLiteral("(never came back)")).join(QLatin1Char(' '));
}

// Every control of `window` that Tab should reach now, sorted by name, as one line.
inline QString tabReachable(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QString name = focusName(w);
        if (!out.contains(name))
            out << name;
    }
    out.sort();
    return out.join(QLatin1Char(' '));
}

// Whether `b` may follow `a` as the window reads: the same row further right, a lower row, or
// the next column (wholly right of `a`, as the buttons beside a list).
inline bool readsBefore(const QWidget *a, const QWidget *b)
{
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    constexpr int sameRow = 4; // pixels of rounding between controls set on one line
    if (std::abs(ra.top() - rb.top()) <= sameRow)
        return ra.left() < rb.left();
    return ra.top() < rb.top() || rb.left() > ra.right();
}

// Checks that `names` (controls of `window`, in the order Tab should take) read in that order,
// that Tab and Shift+Tab walk them so, and that nothing else can take the focus. Call with
// QVERIFY(checkFocusOrder(...)); a failure says what differed.
inline bool checkFocusOrder(QWidget *window, const QStringList &names)
{
    QList<QWidget *> controls;
    for (const QString &n : names) {
        QWidget *c = window->findChild<QWidget *>(n);
        if (!c) {
            qWarning("no control %s", qPrintable(n));
            return false;
        }
        controls << c;
    }
    for (int i = 1; i < controls.size(); ++i) {
        if (!readsBefore(controls[i - 1], controls[i])) {
            qWarning("%s does not read before %s", qPrintable(names[i - 1]), qPrintable(names[i]));
            return false;
        }
    }
    const QString forward = focusWalk(controls.first());
    if (forward != names.join(QLatin1Char(' '))) {
        qWarning("Tab went: %s", qPrintable(forward));
        return false;
    }
    QStringList back = names.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(names.first());
    const QString backward = focusWalk(controls.first(), true);
    if (backward != back.join(QLatin1Char(' '))) {
        qWarning("Shift+Tab went: %s", qPrintable(backward));
        return false;
    }
    QStringList sorted = names;
    sorted.sort();
    const QString reachable = tabReachable(window);
    if (reachable != sorted.join(QLatin1Char(' '))) {
        qWarning("Tab can reach: %s", qPrintable(reachable));
        return false;
    }
    return true;
}

} // namespace wl::testing
