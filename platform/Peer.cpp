#include "Peer.h"

#include "ExceptionGuard.h"
#include "Form.h"
#include "Screen.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

TEventBridge::TEventBridge() { InstallPeerWatcher(this); }

TEventBridge::~TEventBridge() { InstallPeerWatcher(nullptr); }

void TEventBridge::Attach(QWidget* Peer, TWinControl* Control)
{
    FControls.insert(Peer, Control);
    Peer->installEventFilter(this);
    for (QWidget* inner : Peer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AttachInner(inner, Control);
}

void TEventBridge::AttachInner(QWidget* Widget, TWinControl* Control)
{
    if (Widget->isWindow() || FControls.contains(Widget) || FInner.contains(Widget))
        return;
    FInner.insert(Widget, Control);
    Widget->installEventFilter(this);
    QObject::connect(Widget, &QObject::destroyed, this, [this, Widget] { FInner.remove(Widget); });
    for (QWidget* inner : Widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AttachInner(inner, Control);
}

void TEventBridge::Detach(QWidget* Peer)
{
    FControls.remove(Peer);
    Peer->removeEventFilter(this);
    for (auto it = FInner.begin(); it != FInner.end();) {
        if (Peer->isAncestorOf(it.key())) {
            it.key()->removeEventFilter(this);
            it = FInner.erase(it);
        } else {
            ++it;
        }
    }
}

TWinControl* TEventBridge::ControlOf(const QWidget* Widget) const { return FControls.value(Widget); }

namespace {

// The topmost visible graphic child under a point of the parent's client area.
TControl* GraphicChildAt(TWinControl* Control, QPoint p)
{
    for (int i = Control->ControlCount() - 1; i >= 0; --i) {
        TControl* child = Control->Controls(i);
        if (!child->Visible() || qobject_cast<TWinControl*>(child))
            continue;
        if (child->BoundsRect().Contains(p.x(), p.y()))
            return child;
    }
    return nullptr;
}

LPARAM PointParam(QPoint p) { return MakeLParam(p.x(), p.y()); }

// The keys and buttons held during a mouse event, as the Shift the mouse
// messages carry.
WPARAM ShiftParam(const QMouseEvent* Mouse)
{
    const Qt::KeyboardModifiers keys = Mouse->modifiers();
    const Qt::MouseButtons buttons = Mouse->buttons();
    TShiftState shift;
    for (const auto& [held, kind] : {std::pair{bool(keys & Qt::ShiftModifier), ssShift},
                                     std::pair{bool(keys & Qt::ControlModifier), ssCtrl},
                                     std::pair{bool(keys & Qt::AltModifier), ssAlt},
                                     std::pair{bool(buttons & Qt::LeftButton), ssLeft},
                                     std::pair{bool(buttons & Qt::RightButton), ssRight},
                                     std::pair{bool(buttons & Qt::MiddleButton), ssMiddle}})
        if (held)
            shift |= kind;
    return WPARAM(shift.toInt());
}

// The editing commands a text box offers on its context menu come from X11
// with a control character as their text (Ctrl+V with U+0016), but they type
// nothing: the widget edits with them, as with Delete.
bool IsEditingCommand(const QKeyEvent* Key)
{
    for (const QKeySequence::StandardKey command : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
        if (Key->matches(command))
            return true;
    return false;
}

// Tab and Shift+Tab; Ctrl+Tab and Alt+Tab are not the focus's steps.
bool IsFocusStep(const QKeyEvent* Key)
{
    return !(Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// No other widget of Widget's window takes the focus by Tab.
bool OnlyTabStop(QWidget* Widget)
{
    for (QWidget* w = Widget->nextInFocusChain(); w && w != Widget; w = w->nextInFocusChain())
        if (w->window() == Widget->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return false;
    return true;
}

WPARAM FocusParam(Qt::FocusReason Reason)
{
    return Reason == Qt::TabFocusReason ? FOCUS_TAB : Reason == Qt::BacktabFocusReason ? FOCUS_BACKTAB : FOCUS_OTHER;
}

} // namespace

void TEventBridge::Hover(TWinControl* Control, TControl* Target)
{
    if (FHovered == Target)
        return;
    if (TControl* old = FHovered)
        old->Perform(CM_MOUSELEAVE);
    FHovered = Target && Target != Control ? Target : nullptr;
    if (TControl* now = FHovered)
        now->Perform(CM_MOUSEENTER);
}

void TEventBridge::EnterGraphicChild(QWidget* Widget, TWinControl* Control, const QEnterEvent* Enter)
{
    // The pointer may come straight from another window and rest there: the
    // window system then reports the enter alone, with no move to follow.
    const QPoint position = Enter->position().toPoint();
    if (Widget == Control->ClientPeer() && !Widget->childAt(position) && PointerArrived(Enter))
        Hover(Control, GraphicChildAt(Control, position));
}

bool TEventBridge::PointerArrived(const QEnterEvent* Enter) const
{
    return !QApplication::activePopupWidget() && Enter->globalPosition().toPoint() != FLeftAt;
}

bool TEventBridge::RoutesMouse(QWidget* Widget, TWinControl* Control, QPoint Position) const
{
    QWidget* client = Control->ClientPeer();
    if (Widget != client && !client->isAncestorOf(Widget))
        return false;
    // An inner widget saw the event first; what it ignores comes on up here.
    QWidget* under = Widget->childAt(Position);
    return !under || FInner.value(under) != Control;
}

bool TEventBridge::MouseEvent(TWinControl* Control, QEvent* Event, QPoint Position)
{
    auto* mouse = static_cast<QMouseEvent*>(Event);
    TControl* child = GraphicChildAt(Control, Position);
    TControl* target = child ? child : Control;
    // A press keeps the moves and the release for the control it went to.
    TControl* receiver = FPressed ? FPressed.data() : target;
    auto at = [&](TControl* c) { return PointParam(c == Control ? Position : Position - QPoint(c->Left(), c->Top())); };
    const bool left = mouse->button() == Qt::LeftButton;
    const WPARAM shift = ShiftParam(mouse);
    switch (Event->type()) {
    case QEvent::MouseMove:
        Hover(Control, child);
        receiver->Perform(WM_MOUSEMOVE, shift, at(receiver));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Qt makes the second of two quick presses a double click; a control
        // that takes none hears it as the press it is, so no click is lost.
        if (!left)
            break;
        if (Event->type() == QEvent::MouseButtonDblClick && (target->ControlStyle() & csDoubleClicks)) {
            target->Perform(WM_LBUTTONDBLCLK, shift, at(target));
        } else {
            FPressed = target;
            target->Perform(WM_LBUTTONDOWN, shift, at(target));
        }
        break;
    case QEvent::MouseButtonRelease:
        if (left) {
            FPressed = nullptr;
            receiver->Perform(WM_LBUTTONUP, shift, at(receiver));
        }
        break;
    default:
        break;
    }
    return false;
}

void TEventBridge::FollowDesktop()
{
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        Guarded([this, now] {
            // Focus lands on a peer or on an inner widget of one.
            TWinControl* control = nullptr;
            for (QWidget* w = now; w && !control; w = w->parentWidget())
                control = FControls.value(w, FInner.value(w));
            TForm::FocusMoved(control);
        });
    });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this,
                     [this](QWindow* now) { Guarded([this, now] { FocusWindowMoved(now); }); });
    auto followWorkArea = [this](QScreen* Monitor) {
        QObject::connect(Monitor, &QScreen::availableGeometryChanged, this, [] {
            Guarded([] {
                for (int i = 0; i < Screen->FormCount(); ++i)
                    Screen->Forms(i)->Perform(WM_SETTINGCHANGE, SPI_SETWORKAREA);
            });
        });
    };
    for (QScreen* monitor : QGuiApplication::screens())
        followWorkArea(monitor);
    QObject::connect(qApp, &QGuiApplication::screenAdded, this, followWorkArea);
}

void TEventBridge::FocusWindowMoved(QWindow* Now)
{
    TForm* entered = nullptr;
    for (int i = 0; i < Screen->FormCount() && !entered; ++i)
        if (TForm* form = Screen->Forms(i); form->Window()->windowHandle() == Now)
            entered = form;
    // Going to another application and back changes no active form.
    TForm* left = Screen->ActiveForm();
    if (!entered || entered == left)
        return;
    Screen->SetActiveForm(entered);
    if (left)
        left->Perform(CM_DEACTIVATE);
    // The form left may have activated another in its handler.
    if (Screen->ActiveForm() == entered)
        entered->Perform(CM_ACTIVATE);
}

QString TEventBridge::HintAt(TWinControl* Control, QPoint Position)
{
    TControl* source = GraphicChildAt(Control, Position);
    if (!source)
        source = Control;
    // A control without a hint of its own shows its parent's.
    while (source && source->Hint().isEmpty())
        source = source->Parent();
    return source && source->ShowHint() ? source->Hint() : QString();
}

bool TEventBridge::KeyEvent(QWidget* Widget, TWinControl* Control, QEvent* Event)
{
    auto* key = static_cast<QKeyEvent*>(Event);
    // Qt offers a key its focus widget ignores to the parents too: only the
    // focused control's own receipt counts. Tab moves the focus, through the
    // control's own parts first; it types nothing, and neither does Delete,
    // though X11 gives it the character U+007F: the widget edits with it as
    // with the arrow keys. So it does with the editing commands.
    if (FResending || Widget != QApplication::focusWidget())
        return false;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return IsFocusStep(key) && Widget == Control->Peer()
            && Control->FocusNextPart(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier), OnlyTabStop(Widget));
    if (key->text().isEmpty() || key->key() == Qt::Key_Delete || IsEditingCommand(key))
        return false;
    const QChar typed = key->text().at(0);
    QChar replaced = typed;
    TControl* top = Control;
    while (top->Parent())
        top = top->Parent();
    auto* form = qobject_cast<TForm*>(top);
    if (form && form != Control && form->KeyPreview())
        form->KeyPress(replaced);
    if (replaced != QChar(0))
        Control->KeyPress(replaced);
    // Esc is the way out of a window: a handler may take the character, and
    // with it what the control would do with it, but not the Cancel button.
    const QChar escape(27);
    const QChar dialogKey = replaced == QChar(0) && typed == escape ? escape : replaced;
    if ((dialogKey == QChar(13) || dialogKey == escape) && !Control->WantsKey(dialogKey)) {
        if (form)
            form->Perform(CM_DIALOGKEY, dialogKey.unicode());
        return true;
    }
    if (replaced == QChar(0))
        return true;
    if (replaced == typed)
        return false;
    // The widget gets the character the handler chose on the key really pressed.
    QKeyEvent substitute(QEvent::KeyPress, key->key(), key->modifiers(), QString(replaced));
    FResending = true;
    QCoreApplication::sendEvent(Widget, &substitute);
    FResending = false;
    return true;
}

bool TEventBridge::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* widget = static_cast<QWidget*>(Watched);
    TWinControl* control = FControls.value(widget);
    if (!control)
        control = FInner.value(widget);
    // A control on its way out hears nothing more.
    if (!control || control->IsDestroying())
        return false;
    bool handled = false;
    Guarded([&] {
        switch (Event->type()) {
        case QEvent::Enter:
            if (widget == control->Peer() && !CrossingKeptBack(control, Event->type()))
                control->Perform(CM_MOUSEENTER);
            EnterGraphicChild(widget, control, static_cast<QEnterEvent*>(Event));
            break;
        case QEvent::Leave:
            if (widget == control->ClientPeer()) {
                const TPoint p = Mouse->CursorPos();
                FLeftAt = QPoint(p.X, p.Y);
            }
            if (FHovered && FHovered->Parent() == control)
                Hover(control, nullptr);
            if (widget == control->Peer() && !CrossingKeptBack(control, Event->type()))
                control->Perform(CM_MOUSELEAVE);
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
            if (RoutesMouse(widget, control, p))
                handled = MouseEvent(control, Event, widget->mapTo(control->ClientPeer(), p));
            break;
        }
        case QEvent::ChildPolished:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(Event)->child()))
                AttachInner(child, control);
            break;
        case QEvent::KeyPress:
            handled = KeyEvent(widget, control, Event);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (widget == control->Peer())
                control->Perform(Event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS,
                                 FocusParam(static_cast<QFocusEvent*>(Event)->reason()));
            break;
        case QEvent::ToolTip: {
            const QPoint global = static_cast<QHelpEvent*>(Event)->globalPos();
            const QString hint = HintAt(control, control->ClientPeer()->mapFromGlobal(global));
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(global, hint, widget);
            handled = true;
            break;
        }
        case QEvent::Show:
            // Shown now, painted later: the control's last chance to move first.
            if (widget == control->Peer())
                control->PrepareFirstPaint();
            handled = WindowEvent(widget, control, Event);
            break;
        case QEvent::Resize:
            if (widget == control->ClientPeer() || widget == control->Peer())
                control->PeerResized(control->ClientPeer()->width(), control->ClientPeer()->height());
            break;
        default:
            handled = WindowEvent(widget, control, Event);
            break;
        }
    });
    return handled;
}

// What happens to a form's own window.

namespace {

// Milliseconds between looks at the pointer while it rests on a frame:
// quicker than a person notices.
constexpr int FrameWatchPeriod = 25;

// The pointer lies on the form's frame: inside its outer bounds, outside the
// window the window system reports enter and leave for.
bool PointerOnFrame(const TForm* Form)
{
    const TPoint p = Mouse->CursorPos();
    return Form->Visible() && Form->BoundsRect().Contains(p.X, p.Y) && !Form->Window()->geometry().contains(p.X, p.Y);
}

// A maximised window minimised is minimised.
WPARAM SizeParam(Qt::WindowStates State)
{
    return State & Qt::WindowMinimized ? SIZE_MINIMIZED : State & Qt::WindowMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace

bool TEventBridge::WindowEvent(QWidget* Widget, TWinControl* Control, QEvent* Event)
{
    auto* form = qobject_cast<TForm*>(Control);
    if (!form || Widget != form->Peer())
        return false;
    switch (Event->type()) {
    case QEvent::Close:
        // The form decides whether its window closes.
        Event->ignore();
        form->Perform(WM_CLOSE);
        return true;
    case QEvent::Move:
        form->Perform(WM_MOVE);
        break;
    case QEvent::Show:
        form->Perform(WM_SHOWWINDOW, true);
        break;
    case QEvent::WindowActivate:
        form->Perform(WM_ACTIVATE, WA_ACTIVE);
        break;
    case QEvent::WindowDeactivate:
        form->Perform(WM_ACTIVATE, WA_INACTIVE);
        break;
    case QEvent::WindowStateChange:
        form->Perform(WM_SIZE, SizeParam(form->Window()->windowState()));
        break;
    default:
        break;
    }
    return false;
}

bool TEventBridge::CrossingKeptBack(TWinControl* Control, QEvent::Type Type)
{
    auto* form = qobject_cast<TForm*>(Control);
    if (!form)
        return false;
    return Type == QEvent::Enter ? FFrameWatch.KeepsEnter(form) : FFrameWatch.KeepsLeave(form);
}

TFrameWatch::TFrameWatch()
{
    FTimer.setInterval(FrameWatchPeriod);
    connect(&FTimer, &QTimer::timeout, this, [this] { Guarded([this] { Tick(); }); });
}

bool TFrameWatch::KeepsLeave(TForm* Form)
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TForm* form = Screen->Forms(i); PointerOnFrame(form) && !FOnFrame.contains(form))
            FOnFrame.append(form);
    if (!FOnFrame.isEmpty())
        FTimer.start();
    return FOnFrame.contains(Form);
}

bool TFrameWatch::KeepsEnter(TForm* Form) { return FOnFrame.removeAll(Form) > 0; }

void TFrameWatch::Tick()
{
    const TPoint p = Mouse->CursorPos();
    for (const QPointer<TForm>& form : QList(FOnFrame)) {
        if (form && form->Visible() && form->BoundsRect().Contains(p.X, p.Y))
            continue;
        FOnFrame.removeAll(form);
        // A hidden window has been left without a word.
        if (form && form->Visible())
            form->Perform(CM_MOUSELEAVE);
    }
    if (FOnFrame.isEmpty())
        FTimer.stop();
}
