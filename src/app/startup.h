#pragma once

namespace wl
{

class frmMain;

// Asks for the X11 platform (XWayland) on a Wayland desktop when it is available: the
// characters need absolute screen positions, which Wayland does not give a program. Call before
// the application object exists.
void choosePlatform();

// The program's start: reads who used it last, creates the main window (its load step runs),
// shows the splash for two seconds and then the main window. Returns the main window.
frmMain *Main();

} // namespace wl
