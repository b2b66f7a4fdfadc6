#include "Form.h"

#include "FormWindow.h"
#include "PeerWatcher.h"
#include "Screen.h"
#include "WindowManager.h"

#include <QGuiApplication>
#include <QWindow>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

namespace {

// Every form looks at its frame again whenever the window manager may have
// published one.
void WatchFormFrames()
{
    static const bool watching = [] {
        WindowManager::WatchFrames([] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                Screen->Forms(i)->FrameMayHaveChanged();
        });
        return true;
    }();
    Q_UNUSED(watching);
}

QRect ToQRect(const TRect& R) { return {R.Left, R.Top, R.Width(), R.Height()}; }

} // namespace

TForm::TForm(TComponent* Owner)
    : TWinControl(Owner, new QMainWindow)
    , FPlacedWindow(std::make_unique<TFormWindow>(*this))
    , FPlacement(*FPlacedWindow)
    , FClient(new TCanvasWidget)
{
    Window()->setCentralWidget(FClient);
    PeerWatcher().Attach(FClient, this);
    TControl::SetVisible(false);
    SetParentFont(false);
    FPlacedWindow->ApplyKind();
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
    WatchFormFrames();
}

TForm::~TForm()
{
    DestroyComponents();
    Screen->RemoveForm(this);
    PeerWatcher().Detach(FClient);
}

QMainWindow* TForm::Window() const { return static_cast<QMainWindow*>(Peer()); }

QWidget* TForm::ClientPeer() const { return FClient; }

int TForm::ClientWidth() const { return FWidth - FPlacement.NonClient().width(); }

int TForm::ClientHeight() const { return FHeight - FPlacement.NonClient().height(); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FPlacement.BoundsAsked(QRect(ALeft, ATop, AWidth, AHeight));
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Before the first show, the window manager is asked for the frame it will
// put around the window, so that the outer bounds the form places and keeps
// on screen are the ones the window will have. A window the window manager
// sizes itself needs none, and the main window's start waits for nothing.
void TForm::ExpectFrame()
{
    if (!FPlacement.WantsFrame() || Align() == alClient)
        return;
    FPlacedWindow->ApplyKind();
    Window()->winId();
    FPlacedWindow->DescribeBeforeMapping();
    FPlacement.FrameExpected(WindowManager::ExpectedFrame(Window()->windowHandle()));
}

void TForm::SetClientWidth(int Value)
{
    ExpectFrame();
    TWinControl::SetBounds(FLeft, FTop, Value + FPlacement.NonClient().width(), FHeight);
    FPlacement.ClientWidthAsked();
}

void TForm::SetClientHeight(int Value)
{
    ExpectFrame();
    TWinControl::SetBounds(FLeft, FTop, FWidth, Value + FPlacement.NonClient().height());
    FPlacement.ClientHeightAsked();
}

void TForm::ApplyPeerGeometry()
{
    if (Window())
        FPlacement.Apply();
}

void TForm::FrameMayHaveChanged()
{
    FPlacement.FrameMayHaveChanged();
    if (!FAwaitingClientBox.isEmpty())
        ShowAwaitingWindows();
}

void TForm::PeerResized(int, int)
{
    FrameMayHaveChanged();
    Realign();
}

void TForm::WndProc(TMessage& Message)
{
    // The window system's activation (WM_ACTIVATE) and the application's own,
    // between its forms, are separate paths: a form may take WM_ACTIVATE for
    // itself and still hear of the application's activation.
    switch (Message.Msg) {
    case WM_CLOSE:
        Close();
        break;
    case WM_MOVE:
    case WM_SHOWWINDOW:
        FrameMayHaveChanged();
        break;
    case WM_SIZE: {
        const bool wasMinimised = WindowState() == wsMinimized;
        FPlacement.StateChanged(Message.WParam == SIZE_MAXIMIZED   ? wsMaximized
                                : Message.WParam == SIZE_MINIMIZED ? wsMinimized
                                                                   : wsNormal);
        if (wasMinimised != (WindowState() == wsMinimized))
            OwnedWindowsFollow();
        break;
    }
    case WM_SETTINGCHANGE:
        if (Message.WParam == SPI_SETWORKAREA)
            FPlacement.WorkAreaChanged(ToQRect(Screen->WorkAreaRect()));
        break;
    case CM_ACTIVATE:
        Activate();
        break;
    case CM_DEACTIVATE:
        Deactivate();
        break;
    default:
        TWinControl::WndProc(Message);
        break;
    }
}

// Handlers are copied before they run: a handler may remove itself.
void TForm::Activate()
{
    if (const TNotifyEvent handler = FOnActivate)
        handler(this);
}

void TForm::Deactivate()
{
    if (const TNotifyEvent handler = FOnDeactivate)
        handler(this);
}

void TForm::SetCaption(const QString& Value)
{
    TControl::SetCaption(Value);
    Window()->setWindowTitle(Value);
}

void TForm::SetFormStyle(TFormStyle Value)
{
    if (StoreIfChanged(FFormStyle, Value))
        FPlacedWindow->ApplyKind();
}

void TForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (StoreIfChanged(FBorderStyle, Value))
        FPlacedWindow->ApplyKind();
}

void TForm::SetWindowState(TWindowState Value)
{
    if (WindowState() == Value)
        return;
    FPlacement.SetWindowState(Value);
    if (Visible())
        FPlacedWindow->Map(Value);
}

void TForm::SetAlign(TAlign Value)
{
    TControl::SetAlign(Value);
    if (Value == alClient)
        FPlacement.FillWorkArea(ToQRect(Screen->WorkAreaRect()));
    else
        FPlacement.StopFilling();
}

void TForm::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    if (Value)
        FitToChildren();
}

void TForm::FitToChildren()
{
    // The client area becomes the box around the visible controls, and every
    // control moves by the same amount so that the box starts at the origin.
    QRect box;
    for (int i = 0; i < ControlCount(); ++i)
        if (const TControl* c = Controls(i); c->Visible())
            box |= QRect(c->Left(), c->Top(), c->Width(), c->Height());
    if (box.isEmpty())
        return;
    std::vector<std::pair<TControl*, TRect>> targets;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        targets.emplace_back(c, TRect{c->Left() - box.left(), c->Top() - box.top(), c->Left() - box.left() + c->Width(),
                                      c->Top() - box.top() + c->Height()});
    }
    SetClientWidth(box.width());
    SetClientHeight(box.height());
    // Placed after the resize, so anchors take the new client area as theirs.
    for (const auto& [control, r] : targets)
        control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value)
        return;
    // The form owns its one bar; a menu only lends it its items.
    if (FMenu)
        FMenu->ShowIn(nullptr);
    FMenu = Value;
    QMenuBar* bar = Window()->menuBar();
    if (Value) {
        Value->ShowIn(bar);
        connect(Value, &QObject::destroyed, this, &TForm::MenuDestroyed, Qt::UniqueConnection);
    }
    bar->setVisible(Value);
    FPlacement.MenuChanged();
    Realign();
}

void TForm::MenuDestroyed()
{
    if (FMenu)
        return; // another menu is shown
    Window()->menuBar()->hide();
    FPlacement.MenuChanged();
    Realign();
}

// The area the form's Position centres the window in, if it centres it. A
// maximised main window covers the work area, whatever box was last read
// for it (in a Wayland session mutter reports one without its title bar
// first).
std::optional<TRect> TForm::CentringArea() const
{
    TForm* main = Screen->MainForm();
    if (FPosition == poMainFormCenter && main && main != this && main->Visible())
        return main->WindowState() == wsMaximized ? Screen->WorkAreaRect() : main->BoundsRect();
    if (FPosition == poMainFormCenter || FPosition == poScreenCenter)
        return Screen->MonitorRect();
    return std::nullopt;
}

bool TForm::PlacedBesideOwner() const
{
    const TForm* owner = FPlacedWindow->Owner();
    return (FPosition == poDefault || FPosition == poDefaultPosOnly) && owner && owner->Visible();
}

// A maximised window fills the work area, whatever Qt has heard of its place
// yet; the frame is published sooner.
std::optional<QRect> TForm::ClientBox() const
{
    const std::optional<QMargins> frame = FPlacedWindow->PublishedFrame();
    if (!frame)
        return std::nullopt;
    const QRect outer = ToQRect(WindowState() == wsMaximized ? Screen->WorkAreaRect() : BoundsRect());
    return outer.marginsRemoved(*frame).adjusted(0, FPlacedWindow->MenuHeight(), 0, 0);
}

void TForm::ShowOnceFramed(TForm* Form)
{
    if (!FAwaitingClientBox.contains(Form))
        FAwaitingClientBox.append(Form);
    ShowAwaitingWindows();
}

void TForm::ShowAwaitingWindows()
{
    if (!ClientBox())
        return;
    for (const QPointer<TForm>& form : std::exchange(FAwaitingClientBox, {}))
        if (form && form->Visible() && !form->FPlacement.ShownBefore()) {
            form->ShowWindow();
            form->SetFocus();
        }
}

void TForm::SetVisible(bool Value)
{
    if (!Value) {
        TControl::SetVisible(false);
        Window()->hide();
        FPlacement.Hidden();
        return;
    }
    TControl::SetVisible(true);
    if (PlacedBesideOwner() && !FPlacement.ShownBefore()) {
        // From the event loop: the window is still being built, and its
        // place depends on its final size.
        QMetaObject::invokeMethod(
            Window(),
            [this] {
                if (TForm* owner = FPlacedWindow->Owner())
                    owner->ShowOnceFramed(this);
            },
            Qt::QueuedConnection);
        return;
    }
    ShowWindow();
    SetFocus();
}

void TForm::ShowWindow()
{
    QMainWindow* window = Window();
    FPlacedWindow->ApplyKind();
    const std::optional<TRect> area = CentringArea();
    if (!FPlacement.ShownBefore()) {
        // The size and the place below depend on the frame.
        FPlacement.TakeLateAnswer();
        // Answering the frame request, a window manager may report the
        // size the window had then, and Qt takes it: the form's size stands.
        ApplyPeerGeometry();
        if (FAutoSize)
            FitToChildren();
        const std::optional<QRect> ownersClient =
            PlacedBesideOwner() ? FPlacedWindow->Owner()->ClientBox() : std::nullopt;
        const bool placedByWindowManager = (FPosition == poDefault || FPosition == poDefaultPosOnly) && !ownersClient;
        if (!placedByWindowManager)
            ExpectFrame();
        if (area) {
            FPlacement.ShowCentredFirst(ToQRect(*area));
        } else if (ownersClient) {
            FPlacement.ShowFirst(QPoint(ownersClient->left(), ownersClient->top() + ownersClient->height() - FHeight));
        } else {
            FPlacement.ShowFirst(placedByWindowManager ? std::nullopt : std::optional(QPoint(FLeft, FTop)));
        }
    } else if (area && FPosition == poMainFormCenter) {
        // Wherever the main window has gone meanwhile.
        FPlacement.ShowCentredAgain(ToQRect(*area));
    } else {
        FPlacement.ShowAgain();
    }
    if (!window->isVisible())
        FPlacedWindow->DescribeBeforeMapping();
    FPlacedWindow->Map(WindowState());
    FPlacedWindow->WatchExposure();
}

// Minimised, the main window takes the windows that belong to it away, and
// brings them back when restored, whatever the window manager does with
// windows transient for it (xfwm4 leaves them on the desktop).
void TForm::OwnedWindowsFollow()
{
    if (Screen->MainForm() != this)
        return;
    if (WindowState() == wsMinimized) {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (TForm* form = Screen->Forms(i); form->Visible() && form->FPlacedWindow->Owner() == this) {
                form->Window()->hide();
                form->FPlacement.Hidden();
                FTakenAway.append(form);
            }
        return;
    }
    // The window the user brought back keeps the focus: one of its own
    // asking for it as well would win where the window manager carries
    // out the requests only as each window is mapped.
    for (const QPointer<TForm>& form : std::exchange(FTakenAway, {}))
        if (form && form->Visible())
            form->ShowWindow();
    SetFocus();
}

void TForm::SetFocus() { FPlacement.Activate(); }

bool TForm::Active() const { return Window()->isActiveWindow(); }

void TForm::Close()
{
    TCloseAction action = caHide;
    if (FOnClose)
        FOnClose(this, action);
    if (action == caNone)
        return;
    if (Screen->MainForm() == this)
        QCoreApplication::exit(0);
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else if (action == caFree)
        deleteLater();
    else
        Hide();
}

namespace {

TForm* FormOf(TWinControl* Control)
{
    TControl* c = Control;
    while (c->Parent())
        c = c->Parent();
    return qobject_cast<TForm*>(c);
}

// The control and its parents below its form, innermost first.
std::vector<TWinControl*> ChainBelowForm(TWinControl* Control)
{
    std::vector<TWinControl*> chain;
    for (TWinControl* c = Control; c && !qobject_cast<TForm*>(c); c = c->Parent())
        if (!c->IsDestroying()) // one on its way out hears nothing more
            chain.push_back(c);
    return chain;
}

} // namespace

void TForm::FocusMoved(TWinControl* control)
{
    if (!control)
        return;
    TForm* form = FormOf(control);
    if (!form || form->IsDestroying() || form->FActiveControl == control)
        return;
    const std::vector<TWinControl*> left = ChainBelowForm(form->FActiveControl);
    const std::vector<TWinControl*> entered = ChainBelowForm(control);
    form->FActiveControl = control;
    auto contains = [](const std::vector<TWinControl*>& chain, TWinControl* c) {
        return std::find(chain.begin(), chain.end(), c) != chain.end();
    };
    for (TWinControl* c : left)
        if (!contains(entered, c))
            c->DoExit();
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!contains(left, *it))
            (*it)->DoEnter();
}
