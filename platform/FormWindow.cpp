#include "FormWindow.h"

#include "Screen.h"
#include "Form.h"
#include "WindowManager.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

QRect TFormWindow::WindowBox() const { return FForm.Window()->geometry(); }

std::optional<QMargins> TFormWindow::PublishedFrame() const
{
    const QWindow* handle = FForm.Window()->windowHandle();
    return handle ? WindowManager::PublishedFrame(handle) : std::nullopt;
}

bool TFormWindow::Shown() const { return FForm.Window()->isVisible(); }

bool TFormWindow::Exposed() const
{
    const QWindow* handle = FForm.Window()->windowHandle();
    return handle && handle->isExposed();
}

bool TFormWindow::StateHeld() const { return FForm.Window()->windowState() != Qt::WindowNoState; }

int TFormWindow::MenuHeight() const { return FForm.FMenu ? FForm.Window()->menuBar()->sizeHint().height() : 0; }

QRect TFormWindow::Bounds() const { return {FForm.FLeft, FForm.FTop, FForm.FWidth, FForm.FHeight}; }

void TFormWindow::ChangeBounds(const QRect& Outer)
{
    FForm.TWinControl::SetBounds(Outer.x(), Outer.y(), Outer.width(), Outer.height());
}

void TFormWindow::TakeBounds(const QRect& Outer)
{
    FForm.FLeft = Outer.left();
    FForm.FTop = Outer.top();
    FForm.FWidth = Outer.width();
    FForm.FHeight = Outer.height();
}

void TFormWindow::ShiftLimits(QSize By)
{
    TSizeConstraints* limits = FForm.Constraints();
    auto shift = [](int limit, int by) { return limit > 0 ? limit + by : limit; };
    limits->SetMaxWidth(shift(limits->MaxWidth(), By.width()));
    limits->SetMaxHeight(shift(limits->MaxHeight(), By.height()));
    limits->SetMinWidth(shift(limits->MinWidth(), By.width()));
    limits->SetMinHeight(shift(limits->MinHeight(), By.height()));
}

void TFormWindow::SizeWindow(QSize Frame)
{
    QMainWindow* window = FForm.Window();
    auto inner = [](int outer, int frame) { return outer > 0 ? std::max(0, outer - frame) : QWIDGETSIZE_MAX; };
    window->setMinimumSize(std::max(0, FForm.Constraints()->MinWidth() - Frame.width()),
                           std::max(0, FForm.Constraints()->MinHeight() - Frame.height()));
    window->setMaximumSize(inner(FForm.Constraints()->MaxWidth(), Frame.width()),
                           inner(FForm.Constraints()->MaxHeight(), Frame.height()));
    window->resize(std::max(1, FForm.FWidth - Frame.width()), std::max(1, FForm.FHeight - Frame.height()));
}

void TFormWindow::PlaceWindow(QPoint WindowTopLeft)
{
    FForm.Window()->setGeometry(QRect(WindowTopLeft, FForm.Window()->size()));
}

// The window manager is told that the position is the frame's: it then puts
// the frame's corner there as it maps the window. Placed as the window's own
// corner, the window would be framed a title bar higher and moved down only
// once its frame is seen; under KWin that first place puts the frame's
// resize border under a pointer resting just above the window.
void TFormWindow::PlaceOuter(QPoint OuterTopLeft)
{
    QMainWindow* window = FForm.Window();
    window->move(OuterTopLeft);
    // Showing leaves the window alone only where its box is the widget's
    // already; sized there, it would be taken as the window's own corner.
    if (QWindow* handle = window->windowHandle()) {
        handle->resize(window->size());
        handle->setFramePosition(OuterTopLeft);
    }
}

// The widget is moved, not only its window, since showing moves the window
// to where the widget stands; a window never placed by the program would
// otherwise be left to the window manager's placement again. The place is
// asked of the window system even where Qt holds it already, which Qt would
// skip: mutter maps a window again where it was last asked to stand, and a
// window first placed by its frame's corner would go back there, up by the
// frame's height.
void TFormWindow::PlaceWindowAgain(QPoint WindowTopLeft)
{
    QMainWindow* window = FForm.Window();
    if (QWindow* handle = window->windowHandle()) {
        PlaceWindow(WindowTopLeft);
        handle->resize(handle->size());
        handle->setPosition(window->pos());
    }
}

void TFormWindow::MoveWindow(QPoint WindowTopLeft)
{
    if (QWindow* handle = FForm.Window()->windowHandle())
        handle->setPosition(WindowTopLeft);
}

void TFormWindow::FrameSeen(const QMargins& Frame) { WindowManager::FrameSeen(FForm.Window()->windowHandle(), Frame); }

void TFormWindow::AwaitWithdrawal() { WindowManager::AwaitWithdrawal(FForm.Window()->windowHandle()); }

void TFormWindow::RequestActivation()
{
    FForm.Window()->raise();
    FForm.Window()->activateWindow();
}

void TFormWindow::ActivateForUser() { WindowManager::Activate(FForm.Window()->windowHandle()); }


TForm* TFormWindow::Owner() const
{
    TForm* main = Screen->MainForm();
    if (!main || main == &FForm)
        return nullptr;
    for (const TComponent* c = FForm.Owner(); c; c = c->Owner())
        if (c == main)
            return main;
    return nullptr;
}

bool TFormWindow::ToolWindow() const
{
    return FForm.FBorderStyle == bsToolWindow || FForm.FBorderStyle == bsSizeToolWin;
}

// A window of the main window's is a dialog to the window manager, the
// kind it keeps with its owner; a tool window has a title and a close box
// alone (the window manager is told its kind before each mapping).
void TFormWindow::ApplyKind()
{
    QMainWindow* window = FForm.Window();
    const Qt::WindowFlags kind = Owner() ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags;
    switch (FForm.FBorderStyle) {
    case bsNone:
        flags = kind | Qt::FramelessWindowHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsSingle:
        flags = kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
        break;
    case bsSizeable:
        flags = kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        break;
    }
    if (FForm.FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (FFlags == flags)
        return;
    FFlags = flags;
    FForm.FPlacement.KindChanged();
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(flags);
    if (wasVisible)
        window->show();
}

void TFormWindow::DescribeBeforeMapping()
{
    TForm* owner = Owner();
    if (!owner && !ToolWindow())
        return;
    QMainWindow* window = FForm.Window();
    window->winId();
    WindowManager::DescribeBeforeMapping(window->windowHandle(), owner ? owner->Window()->windowHandle() : nullptr,
                                         ToolWindow());
}

void TFormWindow::Map(TWindowState State)
{
    QMainWindow* window = FForm.Window();
    if (State == wsMaximized)
        window->showMaximized();
    else if (State == wsMinimized)
        window->showMinimized();
    else if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        window->showNormal();
    else
        window->show();
}

// Once per window: Qt makes a new one when the window flags change.
void TFormWindow::WatchExposure()
{
    QWindow* handle = FForm.Window()->windowHandle();
    if (!handle || handle == FExposureWatched)
        return;
    // The window goes last as the form is freed.
    WindowManager::WatchExposure(handle, &FForm, [this] {
        if (!FForm.IsDestroying())
            FForm.FrameMayHaveChanged();
    });
    FExposureWatched = handle;
}
