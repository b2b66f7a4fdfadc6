#include "BoardImage.h"

#include "Accessible.h"
#include "SetupTypes.h"

#include <algorithm>

TBoardImage::TBoardImage(TComponent* Owner)
    : TCustomPanel(Owner)
    , FPicture(std::make_unique<TPicture>())
{
    FPicture->OnChange = [this] { ApplyPicture(); };
    SetBounds(Left(), Top(), 105, 105);
}

// The picture goes first, then the panel.
TBoardImage::~TBoardImage() = default;

void TBoardImage::SetPicture(TPicture* Value)
{
    if (Value)
        FPicture->Assign(*Value);
    else
        FPicture->SetGraphic(nullptr);
}

void TBoardImage::SetAndApply(bool& Field, bool Value)
{
    if (StoreIfChanged(Field, Value))
        ApplyPicture();
}

void TBoardImage::SetStretch(bool Value) { SetAndApply(FStretch, Value); }
void TBoardImage::SetCenter(bool Value) { SetAndApply(FCenter, Value); }
void TBoardImage::SetScale(bool Value) { SetAndApply(FScale, Value); }
void TBoardImage::SetTransparent(bool Value) { SetAndApply(FTransparent, Value); }

void TBoardImage::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // An empty picture has no size to give.
    int width = Width(), height = Height();
    if (Value && FPicture->Width() > 0 && FPicture->Height() > 0 && CanAutoSize(width, height))
        SetBounds(Left(), Top(), width, height);
}

bool TBoardImage::CanAutoSize(int& NewWidth, int& NewHeight) const
{
    if (IsDesigning() && (FPicture->Width() <= 0 || FPicture->Height() <= 0))
        return true;
    if (Align() == alNone || Align() == alLeft || Align() == alRight)
        NewWidth = FPicture->Width();
    if (Align() == alNone || Align() == alTop || Align() == alBottom)
        NewHeight = FPicture->Height();
    return true;
}

TRect TBoardImage::PictureRect() const
{
    if (FStretch)
        return {0, 0, Width(), Height()};
    const int width = FPicture->Width(), height = FPicture->Height();
    if (FCenter) {
        const int left = (Width() - width) / 2, top = (Height() - height) / 2;
        return {left, top, left + width, top + height};
    }
    return {0, 0, width, height};
}

HPALETTE TBoardImage::GetPalette() const
{
    const TGraphic* graphic = FPicture->Graphic();
    return graphic ? graphic->Palette() : 0;
}

void TBoardImage::CaptureDesignPosition()
{
    if (FDesignPositionCaptured)
        return;
    FDesignLeft = Left();
    FDesignTop = Top();
    FDesignPositionCaptured = true;
}

void TBoardImage::CentreOnParent()
{
    if (!FCenterOnForm || IsDesigning() || !Parent())
        return;
    // The parent's outer size (a form's frame, caption and menu included).
    SetBounds((Parent()->Width() - Width()) / 2, (Parent()->Height() - Height()) / 2, Width(), Height());
}

// The control captures its design position and centres itself before its
// first paint and whenever its parent's size changes, never while it paints:
// Qt cannot move a widget then. The first paint finds it where a paint that
// moved it would have put it.
void TBoardImage::PlaceOnParent()
{
    CaptureDesignPosition();
    CentreOnParent();
}

// The highlights join the menu now rather than as they paint: a menu bar
// changed during the window's first paint takes a second one.
void TBoardImage::BeforeFirstPaint()
{
    PlaceOnParent();
    for (int i = 0; i < ControlCount(); ++i)
        if (TBoardHighlight* highlight = TBoardHighlight::AsHighlight(Controls(i)))
            highlight->JoinHostMenu();
    // A keyboard reaches the circles through the board.
    SetTabStop(!TabCircles().empty());
}

void TBoardImage::ParentResized()
{
    // A layout still being read has not placed the control yet.
    if (!IsLoading())
        PlaceOnParent();
}

void TBoardImage::Paint()
{
    const bool wasPainting = FPainting;
    FPainting = true;
    try {
        Canvas()->StretchDraw(PictureRect(), FPicture->Graphic());
    } catch (...) {
        FPainting = wasPainting;
        throw;
    }
    FPainting = wasPainting;
}

void TBoardImage::ApplyPicture()
{
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    if (TGraphic* graphic = FPicture->Graphic()) {
        graphic->SetTransparent(FTransparent);
        const bool covers = FStretch || (graphic->Width() >= Width() && graphic->Height() >= Height());
        const bool opaque = !graphic->Transparent() && covers;
        SetControlStyle(opaque ? ControlStyle() | csOpaque : ControlStyle() & ~csOpaque);
        if (NotifyPalette() && FPainting)
            Repaint();
    } else {
        SetControlStyle(ControlStyle() & ~csOpaque);
    }
    if (!FPainting)
        Invalidate();
}

// A picture change's palette step, kept: in true colour there is none to realise.
bool TBoardImage::NotifyPalette()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!Visible() || IsLoading() || !graphic || !graphic->PaletteModified())
        return false;
    graphic->SetPaletteModified(false);
    return false;
}

void TBoardImage::ShowFirstPopup(const TMessage& Message)
{
    TBoardHighlight* first = FFirst;
    if (!first)
        return;
    // The highlight reads this message's WParam as its relay flag.
    TMessage enter{CM_MOUSEENTER, Message.WParam, Message.LParam, 0};
    first->Dispatch(enter);
    first->Click();
    TMessage leave{CM_MOUSELEAVE, Message.WParam, Message.LParam, 0};
    first->Dispatch(leave);
}

namespace {

// Posted to the board as it gets the focus: Qt tells screen readers of the
// board's own focus after the board has heard of it, and the focused circle
// must come after that to be what a reader reads.
constexpr unsigned CM_ANNOUNCEFOCUSEDCIRCLE = WM_USER + 163;

} // namespace

void TBoardImage::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SHOWFIRSTPOPUP:
        ShowFirstPopup(Message);
        return;
    case CM_ANNOUNCEFOCUSEDCIRCLE:
        if (TBoardHighlight* focused = FFocusedHighlight; focused && Focused())
            AccessibleFocused(focused);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FocusChanged(Message.WParam, Message.Msg == WM_SETFOCUS);
        break;
    default:
        break;
    }
    TCustomPanel::WndProc(Message);
}

std::vector<TBoardHighlight*> TBoardImage::TabCircles() const
{
    std::vector<TBoardHighlight*> circles;
    const TComponent* owner = Owner();
    for (int i = 0; owner && i < owner->ComponentCount(); ++i) {
        TBoardHighlight* highlight = TBoardHighlight::AsHighlight(qobject_cast<TControl*>(owner->Components(i)));
        if (highlight && highlight->Parent() == this && highlight->Visible() && highlight->Enabled())
            circles.push_back(highlight);
    }
    return circles;
}

bool TBoardImage::HighlightFocused(const TBoardHighlight* Highlight) const
{
    return Highlight && Highlight == FFocusedHighlight && Focused();
}

void TBoardImage::HighlightClicked(TBoardHighlight* Highlight)
{
    if (FFocusedHighlight)
        FocusHighlight(Highlight);
}

void TBoardImage::FocusHighlight(TBoardHighlight* Highlight)
{
    if (TBoardHighlight* old = FFocusedHighlight; old && old != Highlight)
        old->Invalidate();
    FFocusedHighlight = Highlight;
    if (Highlight && Focused())
        Highlight->Invalidate();
}

// Tab brings the focus to the first circle, Shift+Tab to the last; back from
// another window or a click, it returns to the circle it left.
void TBoardImage::FocusChanged(WPARAM How, bool Got)
{
    const std::vector<TBoardHighlight*> circles = TabCircles();
    if (!Got || circles.empty()) {
        if (TBoardHighlight* focused = FFocusedHighlight)
            focused->Invalidate();
        return;
    }
    if (How == FOCUS_TAB)
        FocusHighlight(circles.front());
    else if (How == FOCUS_BACKTAB)
        FocusHighlight(circles.back());
    else
        FocusHighlight(FFocusedHighlight);
    PostMessage(this, CM_ANNOUNCEFOCUSEDCIRCLE);
}

bool TBoardImage::FocusNextPart(bool Forward, bool Wrap)
{
    const std::vector<TBoardHighlight*> circles = TabCircles();
    if (circles.empty())
        return false;
    const auto at = std::find(circles.begin(), circles.end(), FFocusedHighlight.data());
    const int count = int(circles.size());
    int next = at == circles.end() ? (Forward ? 0 : count - 1) : int(at - circles.begin()) + (Forward ? 1 : -1);
    if (next < 0 || next >= count) {
        if (!Wrap)
            return false;
        next = (next + count) % count;
    }
    FocusHighlight(circles[size_t(next)]);
    AccessibleFocused(circles[size_t(next)]);
    return true;
}

bool TBoardImage::WantsKey(QChar Key) const { return Key == QChar(13) && FFocusedHighlight; }

void TBoardImage::KeyPress(QChar& Key)
{
    TCustomPanel::KeyPress(Key);
    TBoardHighlight* focused = FFocusedHighlight;
    if (!focused || (Key != QChar(' ') && Key != QChar(13)))
        return;
    Key = QChar(0);
    focused->Click();
}
