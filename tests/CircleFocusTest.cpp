// The keyboard reaches the circles through their board: Tab and Shift+Tab
// step through them in the order they were made, round and round while the
// board is its window's only stop; Space and Enter press the circle as a
// click does, and once the keyboard is in use a click moves the focus too;
// the circle shows the focus cue while it has the focus, and has it again
// when its window comes back.

#include "PopupBoard.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

class CircleFocusTest : public PopupBoardTest {
protected:
    CircleFocusTest()
    {
        Form.Show();
        QApplication::processEvents();
    }
    ~CircleFocusTest() override
    {
        for (TBoardHighlight* highlight : {Alpha1, Alpha2, Beta, Info})
            if (highlight->Popup())
                highlight->Popup()->Close();
    }

    static void Press(Qt::Key Key, const QString& Text = {}, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    static void Tab() { Press(Qt::Key_Tab, QStringLiteral("\t")); }
    static void ShiftTab() { Press(Qt::Key_Backtab, {}, Qt::ShiftModifier); }
    QString Focused() const
    {
        TBoardHighlight* focused = Board->FocusedHighlight();
        return focused && focused->HasKeyboardFocus() ? focused->Name() : QStringLiteral("none");
    }
    // The top left corner of a circle lies outside its ring: the photograph,
    // or the focus cue's first dot.
    QRgb Corner(const TBoardHighlight* Highlight) { return Board->PaintToImage().pixel(Highlight->Left(), Highlight->Top()); }
};

TEST_F(CircleFocusTest, TabStepsThroughTheCirclesInTheOrderTheyWereMadeAndRound)
{
    // Activation lights a group and brings it to the front of the board.
    Beta->SetPopupActive(true, true);
    ASSERT_EQ(Board->Controls(Board->ControlCount() - 1), Beta);
    EXPECT_EQ(Focused(), "none") << "no circle before the keyboard is used";
    QStringList forward, back;
    for (int i = 0; i < 5; ++i) {
        Tab();
        forward << Focused();
    }
    for (int i = 0; i < 5; ++i) {
        ShiftTab();
        back << Focused();
    }
    EXPECT_EQ(forward, (QStringList{"Alpha1", "Alpha2", "Beta", "Info", "Alpha1"}));
    EXPECT_EQ(back, (QStringList{"Info", "Beta", "Alpha2", "Alpha1", "Info"}));
}

TEST_F(CircleFocusTest, TabLeavesTheLastCircleForTheNextControlAndComesBackToTheFirst)
{
    auto* edit = new TEdit(&Form);
    edit->SetParent(&Form);
    for (int i = 0; i < 4; ++i)
        Tab();
    ASSERT_EQ(Focused(), "Info");
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), edit->Peer());
    EXPECT_EQ(Focused(), "none");
    Tab();
    EXPECT_EQ(Focused(), "Alpha1");
    ShiftTab();
    ShiftTab();
    EXPECT_EQ(Focused(), "Info") << "Shift+Tab comes into the board at its last circle";
}

TEST_F(CircleFocusTest, OnceTheKeyboardIsUsedTheFocusFollowsAClickedCircle)
{
    Beta->Click();
    Beta->Popup()->Close();
    Form.SetFocus();
    RunUntil([&] { return Form.Active(); });
    EXPECT_EQ(Focused(), "none") << "a mouse alone shows no focus";
    Tab();
    ASSERT_EQ(Focused(), "Alpha1");
    Beta->Click();
    Beta->Popup()->Close();
    Form.SetFocus();
    RunUntil([&] { return Form.Active(); });
    EXPECT_EQ(Focused(), "Beta");
    Tab();
    EXPECT_EQ(Focused(), "Info");
}

struct KeyPressCase {
    const char* Name;
    Qt::Key Key;
    const char* Text;
};

class CircleKeyTest : public CircleFocusTest, public ::testing::WithParamInterface<KeyPressCase> {};

TEST_P(CircleKeyTest, TheKeyPressesTheFocusedCircleAsAClickDoes)
{
    Tab();
    Tab();
    Tab();
    ASSERT_EQ(Focused(), "Beta");
    Press(GetParam().Key, QString::fromLatin1(GetParam().Text));
    ASSERT_NE(Beta->Popup(), nullptr);
    EXPECT_TRUE(Beta->Popup()->Visible());
    EXPECT_TRUE(Beta->Pinned());
    EXPECT_EQ(Alpha1->Popup(), nullptr) << "only the focused circle is pressed";
}

const KeyPressCase KeyPressCases[] = {{"Space", Qt::Key_Space, " "}, {"Enter", Qt::Key_Return, "\r"}};
INSTANTIATE_TEST_SUITE_P(Keys, CircleKeyTest, ::testing::ValuesIn(KeyPressCases), RowName());

TEST_F(CircleFocusTest, TheFocusedCircleShowsTheCueUntilItsWindowLosesTheFocusAndAgainWhenItComesBack)
{
    const QRgb photograph = Corner(Alpha2), besideIt = Corner(Alpha1);
    Tab();
    Tab();
    ASSERT_EQ(Focused(), "Alpha2");
    EXPECT_EQ(Corner(Alpha2), photograph ^ 0xFFFFFF) << "the cue's dots are the photograph inverted";
    EXPECT_EQ(Corner(Alpha1), besideIt);

    Press(Qt::Key_Space, QStringLiteral(" "));
    TPopupForm* popup = Alpha1->Popup() ? Alpha1->Popup() : Alpha2->Popup();
    ASSERT_NE(popup, nullptr);
    RunUntil([&] { return popup->Active(); });
    ASSERT_TRUE(popup->Active());
    EXPECT_EQ(Corner(Alpha2), photograph) << "the popup has the focus now";

    popup->Close();
    Form.SetFocus();
    RunUntil([&] { return Form.Active(); });
    EXPECT_EQ(Focused(), "Alpha2") << "back where the keyboard left";
    EXPECT_EQ(Corner(Alpha2), photograph ^ 0xFFFFFF);
}

} // namespace
