// The line under the address and interrupt values: which device of a
// standard PC usually holds them, read from the table, shown in the popup's
// status strip from the first look on, whole at the popup's width in the
// window's own font, following every change, and heard by a screen reader.

#include "BoardHighlight.h"
#include "DeviceHints.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Seams.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TwoJumper.h"
#include "template.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct HintRow {
    const char* Name;
    bool Port;
    // The address in hex, or the interrupt list's entry.
    const char* Value;
    const char* Hint;
};

class DeviceHintTest : public ::testing::TestWithParam<HintRow> {};

TEST_P(DeviceHintTest, NamesWhoUsuallyHoldsIt)
{
    const HintRow& row = GetParam();
    const QString hint = row.Port ? PortHint(StrToInt(u'$' + QString::fromLatin1(row.Value)))
                                  : InterruptHint(QString::fromLatin1(row.Value));
    EXPECT_EQ(hint, QString::fromUtf8(row.Hint));
}

// Every entry of the interrupt list, and the addresses at the edges of the
// card's range and of the devices it most often meets.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceHintTest,
    ::testing::Values(HintRow{"Port100", true, "100", "100–103: usually free"},
                      HintRow{"Port1EC", true, "1EC", "1EC–1EF: usually free"},
                      HintRow{"Port1F0", true, "1F0", "1F0–1F3: usually hard disk 1"},
                      HintRow{"Port200", true, "200", "200–203: usually the game port"},
                      HintRow{"Port2F8", true, "2F8", "2F8–2FB: usually COM2 (serial)"},
                      HintRow{"Port300", true, "300", "300–303: usually a network card"},
                      HintRow{"Port374", true, "374", "374–377: usually hard disk 2"},
                      HintRow{"Port378", true, "378", "378–37B: usually LPT1 (printer)"},
                      HintRow{"Port3F4", true, "3F4", "3F4–3F7: usually floppy drives"},
                      HintRow{"Port3F8", true, "3F8", "3F8–3FB: usually COM1 (serial)"},
                      HintRow{"Port3FC", true, "3FC", "3FC–3FF: usually COM1 (serial)"},
                      HintRow{"None", false, "None", "No interrupt: nothing to clash with"},
                      HintRow{"IRQ2", false, "IRQ2", "IRQ 2: usually the cascade (seen as IRQ 9)"},
                      HintRow{"IRQ3", false, "IRQ3", "IRQ 3: usually COM2 (serial)"},
                      HintRow{"IRQ4", false, "IRQ4", "IRQ 4: usually COM1 (serial)"},
                      HintRow{"IRQ5", false, "IRQ5", "IRQ 5: usually LPT2 or a sound card"},
                      HintRow{"IRQ6", false, "IRQ6", "IRQ 6: usually floppy drives"},
                      HintRow{"IRQ7", false, "IRQ7", "IRQ 7: usually LPT1 (printer)"},
                      HintRow{"IRQ10", false, "IRQ10", "IRQ 10: usually free"},
                      HintRow{"IRQ11", false, "IRQ11", "IRQ 11: usually free"},
                      HintRow{"IRQ12", false, "IRQ12", "IRQ 12: usually the PS/2 mouse"},
                      HintRow{"IRQ14", false, "IRQ14", "IRQ 14: usually the primary disk controller"},
                      HintRow{"IRQ15", false, "IRQ15", "IRQ 15: usually the secondary disk controller"}),
    RowName());

// The Settings program's main window, its popups opened as the pointer opens them.
class PopupHintTest : public ::testing::Test {
protected:
    template <class T>
    T* Find(const char* Name) const
    {
        return qobject_cast<T*>(Main.FindComponent(QString::fromLatin1(Name)));
    }
    TPopupForm* Open(const char* Highlight)
    {
        auto* highlight = Find<TBoardHighlight>(Highlight);
        highlight->Perform(CM_MOUSEENTER);
        QApplication::processEvents();
        return highlight->Popup();
    }
    static QLabel* Strip(TPopupForm* Popup) { return Popup->PopupStatus()->Peer()->findChild<QLabel*>(); }
    static QString Description(TWinControl* Box)
    {
        return QAccessible::queryAccessibleInterface(Box->Peer())->text(QAccessible::Description);
    }
    void EnterAddress(const QString& Text)
    {
        Find<TEdit>("BaseEdit")->SetText(Text);
        QChar enter(u'\r');
        Main.BaseEditKeyPress(nullptr, enter);
        QApplication::processEvents();
    }

    const TestCursorPos Cursor{TPoint{0, 0}};
    TMainForm Main{nullptr};
    const TestMainForm MainGuard{&Main};
};

// The strip's text is whole: its label is as wide as the text in the
// label's own font, and lies inside the strip, clear of the size grip.
::testing::AssertionResult Whole(const QLabel* Label)
{
    const int needed = Label->fontMetrics().horizontalAdvance(Label->text());
    const int room = Label->contentsRect().width();
    const QWidget* strip = Label->parentWidget();
    if (room < needed || Label->geometry().right() >= strip->width())
        return ::testing::AssertionFailure() << '"' << Label->text().toStdString() << "\" needs " << needed
                                             << " pixels, has " << room << " in a strip " << strip->width()
                                             << " wide, ending at " << Label->geometry().right();
    return ::testing::AssertionSuccess();
}

TEST_F(PopupHintTest, TheAddressHintFollowsEveryAddressWholeInTheNarrowestPopup)
{
    TPopupForm* popup = Open("Base");
    QLabel* strip = Strip(popup);
    EXPECT_EQ(strip->text(), "200–203: usually the game port") << "the hint of the address the card starts at";
    auto* box = Find<TEdit>("BaseEdit");
    for (int address = 0x100; address <= 0x3FC; address += 4) {
        EnterAddress(FormatHex(address));
        ASSERT_TRUE(strip->text().startsWith(FormatHex(address) + u'–')) << strip->text().toStdString();
        ASSERT_TRUE(Whole(strip));
        ASSERT_EQ(Description(box), strip->text());
        ASSERT_EQ(QAccessible::queryAccessibleInterface(strip)->text(QAccessible::Name), strip->text());
    }
    // A repaired address gets the hint of what the switch shows.
    EnterAddress(QStringLiteral("37A"));
    EXPECT_EQ(strip->text(), "378–37B: usually LPT1 (printer)");
}

TEST_F(PopupHintTest, TheInterruptHintFollowsTheListAndTheJumpers)
{
    TPopupForm* popup = Open("IRQ");
    QLabel* strip = Strip(popup);
    EXPECT_EQ(strip->text(), "No interrupt: nothing to clash with");
    auto* box = Find<TComboBox>("IRQBox");
    for (int entry = 0; entry < box->Items()->Count(); ++entry) {
        box->SetItemIndex(entry);
        Main.IRQBoxChange(box);
        ASSERT_EQ(strip->text(), InterruptHint(box->Items()->Strings(entry)));
        ASSERT_TRUE(Whole(strip));
        ASSERT_EQ(Description(box), strip->text());
    }
    // The jumper under "14" is the tenth of the row.
    IRQJumpers[9]->Click();
    EXPECT_EQ(strip->text(), "IRQ 14: usually the primary disk controller");
    IRQJumpers[9]->Click();
    EXPECT_EQ(strip->text(), "No interrupt: nothing to clash with");
}

TEST_F(PopupHintTest, TheOtherSettingsStripsStayEmpty)
{
    for (const char* highlight : {"IEnable", "WaitSlot8Highlight"})
        EXPECT_TRUE(Strip(Open(highlight))->text().isEmpty()) << highlight;
}

} // namespace
