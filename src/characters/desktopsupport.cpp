/*
 * Decides whether the desktop composites translucent windows, and sets up the floating windows and
 * the balloon font. desktopComposites works out its answer once per run: on xcb it asks the X
 * server for a compositing manager, on Wayland it answers yes, and anywhere else no. A test
 * override, when set, takes precedence on every call. makeFloatingWindow turns on translucency
 * only when the answer is yes; otherwise the character and balloon windows shape themselves with
 * masks.
 */
#include "characters/desktopsupport.h"

#include "ui/appearance.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

#if __has_include(<xcb/xcb.h>) && defined(WORDLARK_HAVE_XCB)
#include <xcb/xcb.h>
#define WL_USE_XCB 1
#endif

namespace wl
{

namespace
{
// -1 means no override; 0 or 1 forces the answer.
int g_forced = -1;

#ifdef WL_USE_XCB
bool xcbComposites()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 connection the answer is no.
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *c = x11->connection();
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const QByteArray name = "_NET_WM_CM_S0";
    // Interning with only_if_exists set returns XCB_ATOM_NONE when no client has created the atom,
    // which also means no compositor.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t a = atom->atom;
    // Replies from xcb are allocated with malloc, and the caller frees them.
    free(atom);
    if (a == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    if (!owner)
        return false;
    const bool has = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return has;
}
#endif
} // namespace

bool desktopComposites()
{
    if (g_forced >= 0)
        return g_forced == 1;
    // The answer is computed on the first call and kept for the rest of the run.
    static const bool answer = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb")) {
#ifdef WL_USE_XCB
            return xcbComposites();
#else
            return false;
#endif
        }
        // Wayland always composites; the offscreen platform has nothing to show through.
        return platform.startsWith(QLatin1String("wayland"));
    }();
    return answer;
}

void setDesktopCompositesForTesting(int composites)
{
    g_forced = composites;
}

void makeFloatingWindow(QWidget *w)
{
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                      Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the program's last real window ends it, whatever characters still float.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    // Translucency is decided when the window is set up, from the same answer the painting code
    // checks.
    w->setAttribute(Qt::WA_TranslucentBackground, desktopComposites());
    w->setFocusPolicy(Qt::NoFocus);
}

QFont balloonFont(int pointSize)
{
    if (look::easyRead()) {
        QFont easy = look::childFont(pointSize);
        // The point size is set again after childFont, so the balloon gets the requested size
        // whatever size that font starts with.
        easy.setPointSize(pointSize);
        return easy;
    }
    // The family is chosen once per run: the first of the two that is installed, or an empty
    // string, which gives a default QFont.
    static const QString family = [] {
        for (const QString &f : {QStringLiteral("Andika"), QStringLiteral("Comic Neue")})
            if (QFontDatabase::hasFamily(f))
                return f;
        return QString();
    }();
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPointSize(pointSize);
    return font;
}

} // namespace wl
