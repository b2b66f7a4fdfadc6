#pragma once
// Top-level windows: caption, outer bounds, position, state, style, the menu
// bar, closing and activation.

#include "Menus.h"
#include "WinControl.h"
#include "WindowPlacement.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <optional>

class QMainWindow;
class QWindow;
class TFormWindow;

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(Types::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(Types::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(Types::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(Types::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
    Q_PROPERTY(TCloseEvent OnClose READ OnClose WRITE SetOnClose)
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    QWidget* ClientPeer() const override;
    QMainWindow* Window() const;

    void SetCaption(const QString& Value) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetVisible(bool Value) override;
    // alClient on a top-level form fits it to the work area, again whenever
    // that changes.
    void SetAlign(TAlign Value) override;
    void SetFocus() override;

    // poScreenCenter and poDesigned place the window at its first show,
    // poMainFormCenter at every show, over wherever the main window stands;
    // poDefault and poDefaultPosOnly leave it to the window manager, except
    // for a window of the main window's (PlacedBesideOwner).
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FPlacement.WindowState(); }
    void SetWindowState(TWindowState Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    // On: the form's OnKeyPress sees every typed character before the focused control.
    // The OnKeyPress handlers run before the buttons: one that swallows Enter
    // keeps the Default button from being pressed. A button that is both
    // Default and Cancel takes both keys.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }
    TCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TCloseEvent& Value) { FOnClose = Value; }

    // Closing runs OnClose; its default action hides the form, and closing
    // the main form ends the program. The frame's close box closes through
    // Close too. A form shown again while minimised comes back, so a popup
    // the window manager minimised returns from its menu entry.
    void Close();
    bool Active() const;
    TWinControl* ActiveControl() const { return FActiveControl; }

    // Handlers a layout may bind to events by name: methods of this form
    // whose shape is that of an event type (Events.h); any other shape does
    // not compile.
    template <EventHandlerMethod Method>
    void Publish(const QString& Name, Method Handler);
    // The handler as its shape (a std::function), or invalid.
    QVariant Handler(const QString& Name) const { return FHandlers.value(Name); }

    // The window system may have framed or re-framed the window.
    void FrameMayHaveChanged();
    // Before the first show: the frame the window will have, asked of the
    // window manager, so that client and outer sizes hold from the start.
    // Asking a client size asks for it too.
    void ExpectFrame();

    // Moves focus tracking to the newly focused control, if any: OnExit and
    // OnEnter of the controls that focus leaves and enters within one form.
    // OnEnter runs outermost first; moving between windows raises neither
    // OnExit nor OnEnter.
    static void FocusMoved(TWinControl* Now);

protected:
    void WndProc(TMessage& Message) override;
    bool IsWindow() const override { return true; }
    void PeerResized(int NewClientWidth, int NewClientHeight) override;
    void ApplyPeerGeometry() override;
    virtual void Activate();
    virtual void Deactivate();

private:
    std::optional<TRect> CentringArea() const;
    // A window manager centres a window of the main window's on it, under
    // the windows centred there. Such a window left to its default place,
    // with the main window shown, comes up instead at the bottom-left corner
    // of the main window's client area, at its final size: its first show
    // waits for the event loop and for the main window's client box.
    bool PlacedBesideOwner() const;
    // The client area on the screen, below the menu bar; none before the
    // window manager has published the frame.
    std::optional<QRect> ClientBox() const;
    void ShowOnceFramed(TForm* Form);
    void ShowAwaitingWindows();
    void FitToChildren();
    void MenuDestroyed();
    // Puts the window on the screen, where and as the form says, leaving
    // the focus where it is.
    void ShowWindow();
    void OwnedWindowsFollow();

    TPosition FPosition = poDefaultPosOnly;
    TFormStyle FFormStyle = fsNormal;
    TFormBorderStyle FBorderStyle = bsSizeable;
    bool FAutoSize = false;
    bool FKeyPreview = false;
    friend class TFormWindow;
    std::unique_ptr<TFormWindow> FPlacedWindow;
    TWindowPlacement FPlacement;
    QPointer<TMainMenu> FMenu;
    // The windows the main window took away as it was minimised.
    QList<QPointer<TForm>> FTakenAway;
    // The windows of the main window's whose first show waits for its
    // client box.
    QList<QPointer<TForm>> FAwaitingClientBox;
    QPointer<TWinControl> FActiveControl;
    TNotifyEvent FOnActivate, FOnDeactivate;
    TCloseEvent FOnClose;
    QHash<QString, QVariant> FHandlers;
    QWidget* FClient;
};

template <EventHandlerMethod Method>
void TForm::Publish(const QString& Name, Method Handler)
{
    using Form = typename THandlerMethod<Method>::Form;
    using Shape = typename THandlerMethod<Method>::Shape;
    static_assert(std::is_base_of_v<TForm, Form>, "a handler is a method of the form that publishes it");
    FHandlers.insert(Name, QVariant::fromValue(Shape(std::bind_front(Handler, static_cast<Form*>(this)))));
}
