#include "WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#ifdef SETTINGS_X11
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Long enough for a window manager at work to answer, short enough that a
// silent one costs a person nothing they notice.
constexpr int WindowManagerTimeoutMs = 100;

class TPropertyWatcher : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        constexpr quint8 PropertyNotify = 28;
        if (Type != "xcb_generic_event_t" || (*static_cast<const quint8*>(Message) & 0x7F) != PropertyNotify
            || FPending)
            return false;
        FPending = true;
        // After Qt has read the property itself.
        QTimer::singleShot(0, qApp, [this] {
            FPending = false;
            FChanged();
        });
        return false;
    }
    std::function<void()> FChanged;

private:
    bool FPending = false;
};

// The windows whose destruction is watched, by their window system's number.
// A window the program destroyed itself is reported too, once its context
// has gone with it, and is forgotten then.
class TDestructionWatcher : public QAbstractNativeEventFilter {
public:
    struct TWatch {
        QPointer<const QObject> Context;
        std::function<void()> Destroyed;
    };

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
#ifdef SETTINGS_X11
        const auto* event = static_cast<const xcb_destroy_notify_event_t*>(Message);
        if (Type != "xcb_generic_event_t" || (event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        // At once, before the events that follow: the window manager moves
        // the focus to another of the program's windows next, and Qt hands
        // that focus on to a modal window it still takes for shown, which
        // loses it for good.
        const TWatch watch = Watches.take(event->window);
        if (watch.Context)
            watch.Destroyed();
#else
        Q_UNUSED(Type);
        Q_UNUSED(Message);
#endif
        return false;
    }
    QHash<quintptr, TWatch> Watches;
};

class TExposureWatch : public QObject {
public:
    TExposureWatch(QWindow* Window, const QObject* Context, std::function<void()> Exposed)
        : QObject(Window)
        , FContext(Context)
        , FExposed(std::move(Exposed))
    {
    }
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Expose && FContext)
            FExposed();
        return false;
    }

private:
    QPointer<const QObject> FContext;
    std::function<void()> FExposed;
};

#ifdef SETTINGS_X11

// The X connection, when the windows live on an X server.
xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* C, const char* Name)
{
    static QHash<QByteArray, xcb_atom_t> atoms;
    const QByteArray name(Name);
    if (const auto found = atoms.constFind(name); found != atoms.constEnd())
        return *found;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, false, uint16_t(name.size()), name.constData()), nullptr), &free);
    return reply ? atoms[name] = reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t* C) { return xcb_setup_roots_iterator(xcb_get_setup(C)).data->root; }

using TPropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

TPropertyReply Property(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Name, xcb_atom_t Type, uint32_t Length)
{
    return {xcb_get_property_reply(C, xcb_get_property(C, false, Window, Name, Type, 0, Length), nullptr), &free};
}

std::vector<xcb_atom_t> Atoms(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Name)
{
    const TPropertyReply reply = Property(C, Window, Name, XCB_ATOM_ATOM, 1024);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return {};
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

bool Supported(xcb_connection_t* C, const char* Name)
{
    const std::vector<xcb_atom_t> supported = Atoms(C, Root(C), Atom(C, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), Atom(C, Name)) != supported.end();
}

// The window manager gives the extents in the screen's pixels; the window's
// own are fewer where the screen is scaled.
std::optional<QMargins> FrameExtents(xcb_connection_t* C, const QWindow* Window)
{
    const TPropertyReply reply =
        Property(C, xcb_window_t(Window->winId()), Atom(C, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = Window->devicePixelRatio();
    auto logical = [ratio](uint32_t extent) { return qRound(extent / ratio); };
    return QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
}

// The window manager answers the request by setting the extents on the
// window, unmapped as it is.
std::optional<QMargins> RequestFrameExtents(xcb_connection_t* C, const QWindow* Window)
{
    if (!Supported(C, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(Window->winId());
    request.type = Atom(C, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(C, false, Root(C), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(C);
    for (QDeadlineTimer deadline(WindowManagerTimeoutMs);; QThread::usleep(500)) {
        if (const std::optional<QMargins> extents = FrameExtents(C, Window))
            return extents;
        if (deadline.hasExpired())
            return std::nullopt;
    }
}

// The name the running window manager gives itself on its check window, as
// the desktop standard has it.
QByteArray WindowManagerName(xcb_connection_t* C)
{
    const TPropertyReply check = Property(C, Root(C), Atom(C, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) != 4)
        return {};
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const TPropertyReply name = Property(C, window, Atom(C, "_NET_WM_NAME"), Atom(C, "UTF8_STRING"), 64);
    if (!name || name->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(name.get())), xcb_get_property_value_length(name.get())};
}

// The type that frames a tool window with a title bar and a close box
// alone: a utility window, with the Motif hints taking minimise and
// maximise away. Openbox reads no Motif functions and takes them from a
// toolbar alone, which mutter would not frame at all and KWin would frame
// without a close box.
const char* ToolWindowType(xcb_connection_t* C)
{
    return WindowManagerName(C) == "Openbox" ? "_NET_WM_WINDOW_TYPE_TOOLBAR" : "_NET_WM_WINDOW_TYPE_UTILITY";
}

// The window manager has let go of the window once its state property is
// gone or says withdrawn.
bool Withdrawn(xcb_connection_t* C, xcb_window_t Window)
{
    const xcb_atom_t state = Atom(C, "WM_STATE");
    const TPropertyReply reply = Property(C, Window, state, state, 1);
    return !reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4
        || *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == 0;
}

#endif

// The frame as the window system tells it before the window is mapped.
std::optional<QMargins> AskedFrame(QWindow* Window)
{
#ifdef SETTINGS_X11
    if (xcb_connection_t* c = Connection())
        return RequestFrameExtents(c, Window);
#endif
    // Other platforms know a window's frame from its creation, or it has none.
    return Window->frameMargins();
}

// Windows of one kind get one kind of frame.
QHash<int, QMargins>& LastFrames()
{
    static QHash<int, QMargins> frames;
    return frames;
}

int KindOf(const QWindow* Window) { return int(Window->flags()); }

} // namespace

namespace WindowManager {

void WatchFrames(std::function<void()> Changed)
{
    static TPropertyWatcher watcher;
    if (!watcher.FChanged)
        qApp->installNativeEventFilter(&watcher);
    watcher.FChanged = std::move(Changed);
}

void WatchExposure(QWindow* Window, const QObject* Context, std::function<void()> Exposed)
{
    Window->installEventFilter(new TExposureWatch(Window, Context, std::move(Exposed)));
}

std::optional<QMargins> ExpectedFrame(QWindow* Window)
{
    Window->create();
    if (const auto seen = LastFrames().constFind(KindOf(Window)); seen != LastFrames().constEnd())
        return *seen;
    return AskedFrame(Window);
}

std::optional<QMargins> PublishedFrame(const QWindow* Window)
{
    if (!Window->handle())
        return std::nullopt;
#ifdef SETTINGS_X11
    if (xcb_connection_t* c = Connection())
        return FrameExtents(c, Window);
#endif
    return Window->frameMargins();
}

void FrameSeen(const QWindow* Window, const QMargins& Frame) { LastFrames().insert(KindOf(Window), Frame); }

void AwaitWithdrawal(QWindow* Window)
{
#ifdef SETTINGS_X11
    xcb_connection_t* c = Connection();
    if (!c || !Window || !Window->handle())
        return;
    const xcb_window_t window = xcb_window_t(Window->winId());
    for (QDeadlineTimer deadline(WindowManagerTimeoutMs); !Withdrawn(c, window) && !deadline.hasExpired();)
        QThread::usleep(500);
#else
    Q_UNUSED(Window);
#endif
}

void DescribeBeforeMapping(QWindow* Window, QWindow* Owner, bool ToolWindow)
{
    Window->setTransientParent(Owner);
#ifdef SETTINGS_X11
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // Qt keeps the states it does not manage itself when it maps the window.
    const xcb_window_t window = xcb_window_t(Window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states = Atoms(c, window, state);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = Atom(c, name);
        std::erase(states, skip);
        if (Owner)
            states.push_back(skip);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    if (ToolWindow) {
        const xcb_atom_t type = Atom(c, ToolWindowType(c));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &type);
        // Moved, resized and closed; a title bar with its menu, a border.
        enum : uint32_t { Functions = 1, Decorations = 2, Resize = 2, Move = 4, Close = 32 };
        enum : uint32_t { Border = 2, ResizeHandles = 4, Title = 8, Menu = 16 };
        const uint32_t hints[5] = {Functions | Decorations, Resize | Move | Close,
                                   Border | ResizeHandles | Title | Menu, 0, 0};
        const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    }
    xcb_flush(c);
#endif
}

void Activate(QWindow* Window)
{
#ifdef SETTINGS_X11
    xcb_connection_t* c = Connection();
    if (!c || !Window->handle())
        return;
    constexpr uint32_t FromPager = 2;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(Window->winId());
    request.type = Atom(c, "_NET_ACTIVE_WINDOW");
    request.data.data32[0] = FromPager;
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, false, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
#else
    Q_UNUSED(Window);
#endif
}

void WatchDestruction(QWindow* Window, const QObject* Context, std::function<void()> Destroyed)
{
    static TDestructionWatcher watcher;
    static bool installed = false;
    if (!std::exchange(installed, true))
        qApp->installNativeEventFilter(&watcher);
    watcher.Watches.insert(quintptr(Window->winId()), {Context, std::move(Destroyed)});
}

} // namespace WindowManager
