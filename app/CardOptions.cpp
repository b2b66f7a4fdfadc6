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
//
// The status strip of the address and interrupt popups says which device of
// a standard PC usually holds the chosen ports or interrupt, from the panel's
// first entry on and after every change; a screen reader hears the same line
// as the value box's description.

#include "template.h"

#include "BaseAddressRepair.h"
#include "DeviceHints.h"
#include "SettingsSheet.h"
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

// The box entries the jumpers show.
int EntryShown(const TTwoJumper* Jumper) { return Jumper->Closed() ? 1 : 0; }

int EntryShown(const TThreeJumper* Jumper)
{
    return int(std::find(IEnableStates.begin(), IEnableStates.end(), Jumper->JumperState()) - IEnableStates.begin());
}

void BoxFollowsJumper(const TTwoJumper* Jumper, TComboBox* Box) { Box->SetItemIndex(EntryShown(Jumper)); }

void BoxFollowsJumper(const TThreeJumper* Jumper, TComboBox* Box) { Box->SetItemIndex(EntryShown(Jumper)); }

// Hint goes to the status strip of the popup the value box stands in, if it
// is in one yet, and becomes the box's description.
void ShowDeviceHint(TWinControl* ValueBox, const QString& Hint)
{
    ValueBox->Peer()->setAccessibleDescription(Hint);
    for (TWinControl* up = ValueBox->Parent(); up; up = up->Parent())
        if (auto* popup = qobject_cast<TPopupForm*>(up)) {
            popup->PopupStatus()->Panels()->Items(0)->SetText(Hint);
            return;
        }
}

// The circle whose popup holds Panel: its title names the setting, and it
// lies on the photograph.
const TBoardHighlight* HighlightOf(const TComponent* Owner, const TWinControl* Panel)
{
    for (int i = 0; i < Owner->ComponentCount(); ++i)
        if (const auto* highlight = qobject_cast<const TBoardHighlight*>(Owner->Components(i)))
            if (highlight->RadioPanel() == Panel)
                return highlight;
    return nullptr;
}

} // namespace

void TMainForm::BasePanelEnter(TObject*) { ShowPortHint(); }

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
    ShowPortHint();
}

void TMainForm::ShowPortHint() { ShowDeviceHint(BaseEdit, PortHint(BaseBA->AddressValue())); }

void TMainForm::ShowInterruptHint() { ShowDeviceHint(IRQBox, InterruptHint(IRQBox->Items()->Strings(ClosedIRQEntry()))); }

void TMainForm::IRQPanelEnter(TObject*)
{
    BuildIRQRow();
    IRQBox->SetItemIndex(ClosedIRQEntry());
    ShowInterruptHint();
}

void TMainForm::BuildIRQRow()
{
    for (int tag = 1; tag <= IRQJumperCount; ++tag)
        if (!IRQJumpers[tag - 1])
            IRQJumpers[tag - 1] = NewIRQJumper(tag);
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
    ShowInterruptHint();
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

TSettingsSheet TMainForm::SettingsSheet()
{
    // A row never entered is drawn as the card starts: all its jumpers open.
    BuildIRQRow();
    const QString irq = IRQBox->Items()->Strings(ClosedIRQEntry());
    auto setting = [this](TWinControl* Panel, const QString& Value, const QString& Hint) {
        return TSheetSetting{HighlightOf(this, Panel)->PopupCaption(), Value, Hint, Panel};
    };
    TSettingsSheet sheet{SetSup->CompanyName() + u' ' + SetSup->CardNameA(), QDate::currentDate(), {}, nullptr};
    sheet.Settings = {
        setting(BaseBA->Parent(), BaseBA->BaseAddressStr(), PortHint(BaseBA->AddressValue())),
        setting(IRQPanel, irq, InterruptHint(irq)),
        setting(IEnableJumper->Parent(), IEnableBox->Items()->Strings(EntryShown(IEnableJumper)), {}),
        setting(WaitJumper->Parent(),
                Slot8Box->Items()->Strings(EntryShown(Slot8Jumper)) + QStringLiteral(", ") +
                    WaitBox->Items()->Strings(EntryShown(WaitJumper)),
                {}),
    };
    sheet.Photograph = HighlightOf(this, IRQPanel)->Parent();
    return sheet;
}
