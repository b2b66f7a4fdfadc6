#include "BoardHighlight.h"

#include "Accessible.h"
#include "Application.h"
#include "BoardImage.h"
#include "SysUtils.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

struct TRingKind {
    TColor Color;
    float IdleStrength, HalfStrength, FullStrength;
};

// By THighlightType: information only, a setting to make, calibration.
constexpr TRingKind RingKinds[] = {
    {clBlue, 0.25f, 0.5f, 1.0f},
    {clYellow, 0.5f, 0.75f, 1.0f},
    {clRed, 0.5f, 0.75f, 1.0f},
};

} // namespace

TBoardHighlight::TBoardHighlight(TComponent* Owner)
    : TGraphicControl(Owner)
{
    // Each click pins the popup, however quick: no double clicks.
    SetControlStyle(ControlStyle() & ~csDoubleClicks);
    SetBounds(Left(), Top(), 65, 65);
    SetHighlightType(htSettings);
}

void TBoardHighlight::SetHighlightType(THighlightType Value)
{
    // A number from outside the type's range names no ring.
    if (Value > htCalibration || !StoreIfChanged(FHighlightType, Value))
        return;
    const TRingKind& kind = RingKinds[Value];
    FRingColor = kind.Color;
    FIdleStrength = kind.IdleStrength;
    FHalfStrength = kind.HalfStrength;
    FFullStrength = kind.FullStrength;
    Invalidate();
}

void TBoardHighlight::SetTitle(const QString& Value)
{
    if (!StoreIfChanged(FTitle, Value))
        return;
    FPopupCaption = StripAmpersands(Value);
    FMenuNameBase = MakeIdentifier(Value);
}

void TBoardHighlight::SetLit(bool Value)
{
    if (!StoreIfChanged(FLit, Value))
        return;
    Invalidate();
    AccessibleChanged(this);
}

// The members of a group share one panel: a panel another group holds is
// refused, and a designer is asked whether the rest of the group follows.
void TBoardHighlight::SetRadioPanel(TRadioPanel* Value)
{
    if (FRadioPanel == Value)
        return;
    if (!Value) {
        FRadioPanel = nullptr;
        return;
    }
    if (const TBoardHighlight* holder = HolderInOtherGroup(Value)) {
        if (Parent()->IsDesigning())
            Application->MessageBox(
                QStringLiteral("%1 has already been assigned to %2.").arg(Value->Name(), holder->Name()),
                QStringLiteral("Error"), MB_OK | MB_ICONERROR);
        return;
    }
    FRadioPanel = Value;
    if (IsDesigning() && !IsLoading())
        OfferPanelToGroup();
}

const TBoardHighlight* TBoardHighlight::HolderInOtherGroup(const TRadioPanel* Panel) const
{
    const TBoardHighlight* holder = nullptr;
    WalkHighlights([&](const TBoardHighlight* other) {
        if (!holder && other != this && other->FRadioPanel == Panel && !InGroupWith(other))
            holder = other;
    });
    return holder;
}

void TBoardHighlight::OfferPanelToGroup()
{
    WalkGroup([this](TBoardHighlight* member) {
        if (member == this || member->FRadioPanel == FRadioPanel)
            return;
        const QString question = QStringLiteral("%1's RadioPanel property changed. Synchronize linked component %2?")
                                     .arg(Name(), member->Name());
        if (Application->MessageBox(question, QStringLiteral("Confirm"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            member->LinkRadioPanel(FRadioPanel);
    });
}

TBoardHighlight* TBoardHighlight::AsHighlight(TControl* Control)
{
    return IsClassName(Control, "TBoardHighlight") ? qobject_cast<TBoardHighlight*>(Control) : nullptr;
}

void TBoardHighlight::WalkHighlights(const std::function<void(TBoardHighlight*)>& Visit) const
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    // Visiting may reorder or remove children; the count is the one at the start.
    const int count = parent->ControlCount();
    for (int i = 0; i < count && i < parent->ControlCount(); ++i)
        if (TBoardHighlight* highlight = AsHighlight(parent->Controls(i)))
            Visit(highlight);
}

bool TBoardHighlight::InGroupWith(const TBoardHighlight* Other) const
{
    return Other->FTitle == FTitle && Other->FHighlightType == FHighlightType;
}

void TBoardHighlight::WalkGroup(const std::function<void(TBoardHighlight*)>& Visit) const
{
    WalkHighlights([&](TBoardHighlight* other) {
        if (InGroupWith(other))
            Visit(other);
    });
}

bool TBoardHighlight::OnBoardImage() const { return IsClassName(Parent(), "TBoardImage"); }

void TBoardHighlight::WalkBoardGroup(const std::function<void(TBoardHighlight*)>& Visit)
{
    if (OnBoardImage())
        WalkGroup(Visit);
    else
        Visit(this);
}

QString TBoardHighlight::StripAmpersands(const QString& Text)
{
    QString stripped = Text;
    return stripped.remove(u'&');
}

QString TBoardHighlight::MakeIdentifier(const QString& Text)
{
    QString identifier;
    for (QChar c : Text)
        if (identifier.isEmpty() ? IsIdentStart(c) : IsIdentChar(c))
            identifier += c;
    return identifier;
}

void TBoardHighlight::BlendRing(TBitmap& Bitmap, int MaxX, int MaxY, float Strength, TColor Color, bool WhiteCore)
{
    // The ring never reaches past the bitmap; less than two pixels a side
    // spans no ring: the background stays.
    MaxX = std::min(MaxX, Bitmap.Image().width() - 1);
    MaxY = std::min(MaxY, Bitmap.Image().height() - 1);
    if (MaxX < 1 || MaxY < 1)
        return;
    const double red = RedOf(Color), green = GreenOf(Color), blue = BlueOf(Color);
    // Every named quantity is rounded to single precision as it is formed,
    // and only the channel sums are taken in double: the looks come out the
    // same to the last level on every machine.
    const float sx = float(2.0 / MaxX), sy = float(2.0 / MaxY);
    for (int y = 0; y <= MaxY; ++y) {
        QRgb* row = Bitmap.ScanLine(y);
        const float v = float(y * double(sy) - 1.0);
        for (int x = 0; x <= MaxX; ++x) {
            const float u = float(x * double(sx) - 1.0);
            const float d = float(double(u) * u + double(v) * v);
            if (d >= 1)
                continue;
            QRgb base = row[x];
            float w = 0.16f;
            // Inside 0.77 of the radius the tint is faint and never whitened;
            // beyond, a band peaks at 0.875 and falls to nothing at the rim.
            if (d >= 0.5929) {
                const float r = float(std::sqrt(double(d)));
                w = float(1.0 - std::fabs(double(r) - 0.875) * 8.0);
                if (WhiteCore) {
                    w = w * 2;
                    if (w > 1) {
                        base = qRgb(255, 255, 255);
                        w = 2 - w;
                    }
                }
            }
            const float f = float(double(w) * Strength);
            const float g = float(1.0 - f);
            row[x] = qRgb(int(Round(qRed(base) * double(g) + red * f)), int(Round(qGreen(base) * double(g) + green * f)),
                          int(Round(qBlue(base) * double(g) + blue * f)));
        }
    }
}

// The control's canvas is its parent's surface beneath it, so each look
// starts as a snapshot of whatever has been painted there, at its density.
void TBoardHighlight::RenderLooks()
{
    const TRect whole = ClientRect();
    for (auto [look, strength, whiteCore] : {std::tuple{&FIdleLook, FIdleStrength, false},
                                             std::tuple{&FFullLook, FFullStrength, true},
                                             std::tuple{&FHalfLook, FHalfStrength, false}}) {
        look->SetSize(Width(), Height(), Canvas()->PixelRatio());
        look->Canvas().CopyRect(whole, *Canvas(), whole);
        BlendRing(*look, look->Image().width() - 1, look->Image().height() - 1, strength, FRingColor, whiteCore);
    }
}

void TBoardHighlight::JoinHostMenu()
{
    if (std::exchange(FJoinedHostMenu, true))
        return;
    const auto* board = OnBoardImage() ? qobject_cast<TBoardImage*>(Parent()) : nullptr;
    FHostMenu = board ? board->Menu() : nullptr;
    if (board)
        AddMenuEntry();
}

void TBoardHighlight::PrepareOnFirstPaint()
{
    RenderLooks();
    JoinHostMenu();
}

const TBitmap& TBoardHighlight::SelectedLook() const
{
    if (FLit && FPopupActive)
        return FFullLook;
    if (FLit || FPopupActive)
        return FHalfLook;
    return FIdleLook;
}

// A designer sees every change at once; the running program blends only at
// its first paint and then only copies, unless the window has gone to a
// screen of another density, where the looks would be the wrong size.
void TBoardHighlight::Paint()
{
    if (IsDesigning() || (FPrepared && FIdleLook.PixelRatio() != Canvas()->PixelRatio())) {
        RenderLooks();
    } else if (!FPrepared) {
        PrepareOnFirstPaint();
        FPrepared = true;
    }
    Canvas()->Draw(0, 0, &SelectedLook());
    if (HasKeyboardFocus())
        Canvas()->DrawFocusRect(ClientRect());
}

bool TBoardHighlight::HasKeyboardFocus() const
{
    const auto* board = qobject_cast<const TBoardImage*>(Parent());
    return board && board->HighlightFocused(this);
}
