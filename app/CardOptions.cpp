// The main window's card option handlers: each setting is shown as a value
// box and as a drawing of the switch or jumpers on the card, and every change
// in one is copied to the other at once. Writes from code raise no OnChange,
// so copying never echoes back.
//
// A panel's OnEnter runs whenever focus comes back into it from another
// control of its window, not only the first time. So the enter handlers
// build only what is missing of the IRQ row and set each box to what its
// drawing shows: the first time that is the layout's starting setting, later
// the user's last choice, which a repeated entry leaves as it is.

#include "template.h"

#include "BaseAddressRepair.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"
#include "SysUtils.h"

#include <algorithm>

std::array<QPointer<TTwoJumper>, IRQJumperCount> IRQJumpers;

namespace {

// IEnableBox's entries in order: "Disabled", "Programmable", "Always Enabled".
constexpr std::array IEnableStates{jsOpen, jsLeft, jsRight};

// The wait-state and slot-8 boxes list the open jumper first and the closed
// one second. Typed text selects no entry, and that draws the jumper closed.
void JumperFollowsBox(const TComboBox* Box, TTwoJumper* Jumper) { Jumper->SetClosed(Box->ItemIndex() != 0); }

void BoxFollowsJumper(const TTwoJumper* Jumper, TComboBox* Box) { Box->SetItemIndex(Jumper->Closed() ? 1 : 0); }

void BoxFollowsJumper(const TThreeJumper* Jumper, TComboBox* Box)
{
    const auto entry = std::find(IEnableStates.begin(), IEnableStates.end(), Jumper->JumperState());
    Box->SetItemIndex(int(entry - IEnableStates.begin()));
}

} // namespace

void TMainForm::BaseEditKeyPress(TObject*, QChar& Key)
{
    const char16_t c = Key.unicode();
    if (c == u'\r') {
        ConfirmBaseAddress();
        Key = QChar(0);
    } else if (c >= u'a' && c <= u'f') {
        Key = QChar(c - u'a' + u'A');
    } else if (c != u'\b' && !(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'F')) {
        Key = QChar(0);
    }
}

void TMainForm::ConfirmBaseAddress()
{
    // Without a single digit to go by, the box takes back the address the
    // switch shows, so the two still agree.
    const std::optional<int> address = RepairBaseAddress(BaseEdit->Text());
    BaseEdit->SetText(address ? FormatHex(*address) : BaseBA->BaseAddressStr());
    BaseBA->SetBaseAddressStr(BaseEdit->Text());
}

void TMainForm::IRQPanelEnter(TObject*)
{
    for (int tag = 1; tag <= IRQJumperCount; ++tag)
        if (!IRQJumpers[tag - 1])
            IRQJumpers[tag - 1] = NewIRQJumper(tag);
    IRQBox->SetItemIndex(ClosedIRQEntry());
}

TTwoJumper* TMainForm::NewIRQJumper(int Tag)
{
    auto* jumper = new TTwoJumper(this);
    jumper->SetTag(Tag);
    // Turned before it ever paints, so it keeps the standing size given next.
    jumper->SetOrientation(otRight);
    // From the left the row reads 15, 14, 12, 11, 10, a gap one jumper wide,
    // then 2 to 7, each jumper under its label.
    const int left = Tag <= 6 ? 17 * Tag + 106 : 206 - 17 * Tag;
    jumper->SetBounds(left, 60, 18, 34);
    jumper->SetParent(IRQPanel);
    jumper->SetOnClick([this](TObject* Sender) { IRQJumperClick(Sender); });
    return jumper;
}

int TMainForm::ClosedIRQEntry() const
{
    for (const QPointer<TTwoJumper>& jumper : IRQJumpers)
        if (jumper && jumper->Closed())
            return jumper->Tag();
    return 0;
}

// The jumper's own click has already turned it over.
void TMainForm::IRQJumperClick(TObject* Sender)
{
    const auto* jumper = qobject_cast<TTwoJumper*>(Sender);
    IRQBox->SetItemIndex(jumper->Closed() ? jumper->Tag() : 0);
    IRQBoxChange(Sender);
}

// Only the selected level's jumper is closed: none for "None" or typed text.
void TMainForm::IRQBoxChange(TObject*)
{
    for (const QPointer<TTwoJumper>& jumper : IRQJumpers)
        if (jumper)
            jumper->SetClosed(IRQBox->ItemIndex() == jumper->Tag());
}

void TMainForm::IEnablePanelEnter(TObject*) { BoxFollowsJumper(IEnableJumper, IEnableBox); }

// Typed text selects no entry and leaves the jumper as it is.
void TMainForm::IEnableBoxChange(TObject*)
{
    const int entry = IEnableBox->ItemIndex();
    if (entry >= 0 && entry < int(IEnableStates.size()))
        IEnableJumper->SetJumperState(IEnableStates[size_t(entry)]);
}

void TMainForm::IEnableJumperClick(TObject*) { BoxFollowsJumper(IEnableJumper, IEnableBox); }

void TMainForm::WaitSlot8PanelEnter(TObject*)
{
    BoxFollowsJumper(WaitJumper, WaitBox);
    BoxFollowsJumper(Slot8Jumper, Slot8Box);
}

void TMainForm::WaitBoxChange(TObject*) { JumperFollowsBox(WaitBox, WaitJumper); }

void TMainForm::WaitJumperClick(TObject*) { BoxFollowsJumper(WaitJumper, WaitBox); }

void TMainForm::Slot8BoxChange(TObject*) { JumperFollowsBox(Slot8Box, Slot8Jumper); }

void TMainForm::Slot8JumperClick(TObject*) { BoxFollowsJumper(Slot8Jumper, Slot8Box); }
