#pragma once
// The one place where Qt's events become the messages and events of our
// controls: mouse, enter and leave (the pointer on a frame included), keys,
// tooltips, resizes, a form's closing, moves, showing, activation and
// state, the focus moving, the application's active form and the work
// area changing (WM_SETTINGCHANGE).
//
// Every handler runs inside the exception guard: an exception ends in the
// report, never unwinding through Qt. Mouse messages are in the control's
// own coordinates. CM_MOUSEENTER and CM_MOUSELEAVE go out with WParam 0: a
// highlight reads 1 as an event relayed by its group. Qt's window activation
// and deactivation become WM_ACTIVATE, also when the user comes back from
// another application, which changes no active form (Screen.h). A control
// hears its widget get and lose the focus as WM_SETFOCUS and WM_KILLFOCUS,
// and Tab first as a step through its own parts (FocusNextPart).

#include "PeerWatcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

class QWindow;
class TControl;
class TForm;

// Watches the pointer while it rests on a form's frame, where the window
// system reports nothing: the form's leave waits until the pointer goes off
// the frame, and a return from the frame into the window is no enter.
class TFrameWatch : public QObject {
    Q_OBJECT
public:
    TFrameWatch();
    // The pointer left a form's window, perhaps onto a frame, Form's or
    // another form's: true keeps Form's leave back.
    bool KeepsLeave(TForm* Form);
    // The pointer entered Form's window: true when it came from its frame.
    bool KeepsEnter(TForm* Form);

private:
    void Tick();

    QTimer FTimer;
    QList<QPointer<TForm>> FOnFrame;
};

// Watches every peer widget, and the inner widgets Qt builds a peer from,
// and translates what happens to them. The application holds the one
// bridge, which installs itself as the controls' peer watcher.
class TEventBridge : public QObject, public TPeerWatcher {
    Q_OBJECT
public:
    TEventBridge();
    ~TEventBridge() override;

    void Attach(QWidget* Peer, TWinControl* Control) override;
    void Detach(QWidget* Peer) override;
    TWinControl* ControlOf(const QWidget* Widget) const override;
    // Follows Qt's focus widget (each form's active control), its focus
    // window (the application's active form) and the work area of every
    // monitor (WM_SETTINGCHANGE to every form); call once Qt's application
    // object exists.
    void FollowDesktop();
    // The tooltip for a point of Control's client area: the Hint of the
    // control there, or of its nearest parent with one; none if that one's
    // ShowHint is off.
    static QString HintAt(TWinControl* Control, QPoint Position);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A part of a peer that is no control's peer of its own: a scroll area's
    // viewport, an editable combo box's text field. Pop-up lists are windows
    // of their own and stay apart.
    void AttachInner(QWidget* Widget, TWinControl* Control);
    // The graphic child under the pointer that entered the client area, if
    // no windowed child lies there, is entered at once.
    void EnterGraphicChild(QWidget* Widget, TWinControl* Control, const QEnterEvent* Enter);
    // Qt reports a leave and then an enter around every menu or list that
    // opens and closes while the pointer rests: only an enter that brings the
    // pointer somewhere new, outside a menu's or list's hold, is a hover.
    bool PointerArrived(const QEnterEvent* Enter) const;
    bool RoutesMouse(QWidget* Widget, TWinControl* Control, QPoint Position) const;
    bool MouseEvent(TWinControl* Control, QEvent* Event, QPoint Position);
    bool KeyEvent(QWidget* Widget, TWinControl* Control, QEvent* Event);
    void Hover(TWinControl* Control, TControl* Target);
    // When another of the application's forms becomes active, the one left
    // hears CM_DEACTIVATE and the one entered CM_ACTIVATE.
    void FocusWindowMoved(QWindow* Now);
    // A form's own window: closing, moves, showing, activation and its state.
    bool WindowEvent(QWidget* Widget, TWinControl* Control, QEvent* Event);
    // Whether the pointer crossing Control's window stays unheard: a form
    // keeps its own enter or leave back while the pointer crosses its frame.
    bool CrossingKeptBack(TWinControl* Control, QEvent::Type Type);

    QHash<const QWidget*, TWinControl*> FControls;
    QHash<QWidget*, TWinControl*> FInner;
    // The graphic control the mouse is over, and the one a press went to.
    QPointer<TControl> FHovered;
    QPointer<TControl> FPressed;
    // Where the pointer stood when it last left a client area.
    std::optional<QPoint> FLeftAt;
    bool FResending = false;
    TFrameWatch FFrameWatch;
};
