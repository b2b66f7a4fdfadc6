#include "Display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

// Xlib's macros (None, Bool, Status) would clash with Qt's names: last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

// What keeps the display Name from opening, as the line says it; empty
// when it opens.
std::string WhyNotOpened(const char* Name)
{
    if (!Name || !*Name)
        return "no display is set (DISPLAY is empty)";
    // xcb writes a refusing server's reason, a line without the program's
    // name, straight to the error stream: the program's own line says it.
    std::fflush(stderr);
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(Name, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    dup2(errors, STDERR_FILENO);
    close(errors);
    close(nowhere);
    const std::string quoted = std::string("\"") + Name + '"';
    switch (error) {
    case 0:
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name " + quoted + " is malformed";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the display " + quoted + " has no such screen";
    default:
        return "the display " + quoted + " cannot be opened: no X server answers there, or it refused the program";
    }
}

bool OnX11() { return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

bool DisplayOpens(const char* Program)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        return true;
    const std::string why = WhyNotOpened(std::getenv("DISPLAY"));
    if (!why.empty())
        std::fprintf(stderr, "%s: %s; closing.\n", Program, why.c_str());
    return why.empty();
}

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
