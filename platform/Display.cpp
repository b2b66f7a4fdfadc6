#include "Display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

// Xlib's macros (None, Bool, Status) would clash with Qt's names: last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

bool OnX11() { return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

bool DisplayLost()
{
    if (!OnX11())
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection());
}

void ExitOnLostDisplay()
{
    if (OnX11())
        XSetIOErrorHandler([](Display*) -> int { std::exit(1); });
}
