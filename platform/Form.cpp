#include "Form.h"

#include "Application.h"
#include "Peer.h"
#include "Screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

TForm::TForm(TComponent* Owner)
    : TWinControl(Owner, new QMainWindow)
    , FClient(new TCanvasWidget)
{
    Window()->setCentralWidget(FClient);
    TEventBridge::Instance().Attach(FClient, this);
    TControl::SetVisible(false);
    SetParentFont(false);
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm()
{
    Screen->RemoveForm(this);
    if (Application->MainForm() == this)
        Application->SetMainForm(nullptr);
    TEventBridge::Instance().Detach(FClient);
}

QMainWindow* TForm::Window() const { return static_cast<QMainWindow*>(Peer()); }

QWidget* TForm::ClientPeer() const { return FClient; }

QSize TForm::FrameSize() const
{
    const QMainWindow* window = Window();
    return window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
}

QSize TForm::NonClientSize() const
{
    const QMainWindow* window = Window();
    QSize frame = FrameSize();
    const QWidget* bar = window->menuWidget();
    if (FMenu && bar)
        frame.rheight() += bar->sizeHint().height();
    return frame;
}

int TForm::ClientWidth() const { return FWidth - NonClientSize().width(); }

int TForm::ClientHeight() const { return FHeight - NonClientSize().height(); }

void TForm::SetClientWidth(int Value) { SetWidth(Value + NonClientSize().width()); }

void TForm::SetClientHeight(int Value) { SetHeight(Value + NonClientSize().height()); }

void TForm::ApplyPeerGeometry()
{
    QMainWindow* window = Window();
    if (!window || FApplyingGeometry)
        return;
    FApplyingGeometry = true;
    const QSize frame = FrameSize();
    FAppliedFrame = frame;
    // Before the first show the position is the first show's to choose.
    if (FShownOnce)
        window->move(FLeft, FTop);
    const int minWidth = Constraints()->MinWidth(), minHeight = Constraints()->MinHeight();
    window->setMinimumSize(std::max(0, minWidth - frame.width()), std::max(0, minHeight - frame.height()));
    window->resize(std::max(1, FWidth - frame.width()), std::max(1, FHeight - frame.height()));
    FApplyingGeometry = false;
}

void TForm::ReadBackGeometry()
{
    const QRect outer = Window()->frameGeometry();
    FLeft = outer.left();
    FTop = outer.top();
    FWidth = outer.width();
    FHeight = outer.height();
}

bool TForm::FrameChanged()
{
    // The frame is known only once the window is shown; a normal window then
    // keeps the outer size it was given, frame included.
    if (FApplyingGeometry || Window()->windowState() != Qt::WindowNoState || FrameSize() == FAppliedFrame)
        return false;
    const QPoint placed = Window()->frameGeometry().topLeft();
    FLeft = placed.x();
    FTop = placed.y();
    ApplyPeerGeometry();
    return true;
}

void TForm::PeerResized(int, int)
{
    if (FApplyingGeometry || FrameChanged())
        return;
    if (Window()->isVisible())
        ReadBackGeometry();
    Realign();
}

bool TForm::PeerEvent(QWidget* Widget, QEvent* Event)
{
    if (Widget != Peer())
        return false;
    switch (Event->type()) {
    case QEvent::Close:
        Event->ignore();
        Close();
        return true;
    case QEvent::Move:
        if (!FApplyingGeometry && !FrameChanged() && Window()->isVisible())
            ReadBackGeometry();
        return false;
    case QEvent::WindowActivate:
        Perform(WM_ACTIVATE, WA_ACTIVE);
        return false;
    case QEvent::WindowDeactivate:
        Perform(WM_ACTIVATE, WA_INACTIVE);
        return false;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates state = Window()->windowState();
        FWindowState = state & Qt::WindowMaximized ? wsMaximized : state & Qt::WindowMinimized ? wsMinimized : wsNormal;
        return false;
    }
    default:
        return false;
    }
}

void TForm::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_ACTIVATE) {
        if (Message.WParam != WA_INACTIVE)
            Activate();
        else
            Deactivate();
        return;
    }
    TWinControl::WndProc(Message);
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

void TForm::ApplyWindowFlags()
{
    QMainWindow* window = Window();
    Qt::WindowFlags flags;
    switch (FBorderStyle) {
    case bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsSingle:
        flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
        break;
    case bsSizeable:
        flags = Qt::Window;
        break;
    }
    if (FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (window->windowFlags() == flags)
        return;
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(flags);
    if (wasVisible)
        window->show();
}

void TForm::SetFormStyle(TFormStyle Value)
{
    if (StoreIfChanged(FFormStyle, Value))
        ApplyWindowFlags();
}

void TForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (StoreIfChanged(FBorderStyle, Value))
        ApplyWindowFlags();
}

void TForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value)
        return;
    FWindowState = Value;
    if (!Visible())
        return;
    QMainWindow* window = Window();
    if (Value == wsMaximized)
        window->showMaximized();
    else if (Value == wsMinimized)
        window->showMinimized();
    else
        window->showNormal();
}

void TForm::SetAlign(TAlign Value)
{
    TControl::SetAlign(Value);
    if (Value != alClient)
        return;
    FitToWorkArea();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || FWatchingWorkArea)
        return;
    FWatchingWorkArea = true;
    QObject::connect(screen, &QScreen::availableGeometryChanged, Window(), [this] {
        if (Align() == alClient)
            FitToWorkArea();
    });
}

void TForm::FitToWorkArea()
{
    const TRect area = Screen->WorkAreaRect();
    SetBounds(area.Left, area.Top, area.Width(), area.Height());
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
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (c->Visible() && c->Align() == alNone) {
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
    }
    if (right > 0 && bottom > 0) {
        SetClientWidth(right);
        SetClientHeight(bottom);
    }
}

void TForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value)
        return;
    FMenu = Value;
    Window()->setMenuWidget(Value ? Value->Bar() : nullptr);
    Realign();
}

void TForm::PlaceForFirstShow()
{
    if (FAutoSize)
        FitToChildren();
    TRect area{0, 0, Screen->Width(), Screen->Height()};
    switch (FPosition) {
    case poMainFormCenter:
        if (TForm* main = Application->MainForm(); main && main != this && main->Visible())
            area = main->BoundsRect();
        [[fallthrough]];
    case poScreenCenter:
        FLeft = area.Left + (area.Width() - FWidth) / 2;
        FTop = area.Top + (area.Height() - FHeight) / 2;
        Window()->move(FLeft, FTop);
        break;
    case poDesigned:
    case poDefaultSizeOnly:
        Window()->move(FLeft, FTop);
        break;
    case poDefault:
    case poDefaultPosOnly:
        break;
    }
}

void TForm::SetVisible(bool Value)
{
    QMainWindow* window = Window();
    if (!Value) {
        TControl::SetVisible(false);
        window->hide();
        return;
    }
    TControl::SetVisible(true);
    if (!FShownOnce) {
        FShownOnce = true;
        PlaceForFirstShow();
    }
    if (FWindowState == wsMaximized)
        window->showMaximized();
    else if (FWindowState == wsMinimized)
        window->showMinimized();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void TForm::SetFocus()
{
    Window()->raise();
    Window()->activateWindow();
}

bool TForm::Active() const { return Window()->isActiveWindow(); }

void TForm::Close()
{
    TCloseAction action = caHide;
    if (FOnClose)
        FOnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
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
        chain.push_back(c);
    return chain;
}

} // namespace

void TForm::FocusMoved(QWidget* Now)
{
    TWinControl* control = nullptr;
    for (QWidget* w = Now; w && !control; w = w->parentWidget())
        control = TWinControl::FromPeer(w);
    if (!control)
        return;
    TForm* form = FormOf(control);
    if (!form || form->FActiveControl == control)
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
