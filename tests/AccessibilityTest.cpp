// What a screen reader finds through Qt's accessibility: the circles on the
// board, the address switch and its switches, the jumpers with their
// markings, and the popups, read and walked as an assistive tool reads them.

#include "PopupBoard.h"
#include "RadioPanel.h"
#include "Seams.h"
#include "SetupCtrls.h"
#include "template.h"

#include <QAccessible>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

QAccessibleInterface* InterfaceOf(QObject* Object) { return QAccessible::queryAccessibleInterface(Object); }

// The children of Parent as a screen reader walks them, each checked to
// lead back to its parent.
std::vector<QAccessibleInterface*> ChildrenOf(QAccessibleInterface* Parent)
{
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < Parent->childCount(); ++i) {
        QAccessibleInterface* child = Parent->child(i);
        EXPECT_NE(child, nullptr) << "child " << i;
        if (!child)
            continue;
        EXPECT_EQ(child->parent(), Parent) << "child " << i;
        EXPECT_EQ(Parent->indexOfChild(child), i);
        children.push_back(child);
    }
    return children;
}

QAccessibleInterface* ChildOf(QAccessibleInterface* Parent, QObject* Object)
{
    for (QAccessibleInterface* child : ChildrenOf(Parent))
        if (child->object() == Object)
            return child;
    return nullptr;
}

struct Reading {
    QString Name;
    QAccessible::Role Role;
    QString Value;
    QString Description;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& R, std::ostream* os)
{
    *os << '"' << R.Name.toStdString() << "\" role " << R.Role << " value \"" << R.Value.toStdString()
        << "\" description \"" << R.Description.toStdString() << '"';
}

Reading Read(const QAccessibleInterface* Interface)
{
    return {Interface->text(QAccessible::Name), Interface->role(), Interface->text(QAccessible::Value),
            Interface->text(QAccessible::Description)};
}

// The main window with its setting panels shown on it, as the option tests
// show it; the IRQ row is built by focusing its list.
class MainWindowAccessibilityTest : public ::testing::Test {
protected:
    MainWindowAccessibilityTest()
    {
        Form.SetOnActivate({});
        for (const char* name : {"BasePanel", "IRQPanel", "IEnablePanel", "WaitSlot8Panel"})
            Find<TRadioPanel>(name)->Show();
        Form.Show();
        QApplication::processEvents();
    }
    template <class T>
    T* Find(const char* Name) const
    {
        return qobject_cast<T*>(Form.FindComponent(QString::fromLatin1(Name)));
    }
    // The drawing's interface, found as a child of its panel's.
    QAccessibleInterface* Drawing(const char* Name) const
    {
        auto* drawing = Find<TControl>(Name);
        return ChildOf(InterfaceOf(drawing->Parent()->Peer()), drawing);
    }

    TMainForm Form{nullptr};
    const TestMainForm MainGuard{&Form};
};

TEST_F(MainWindowAccessibilityTest, TheCirclesAreButtonsOnTheBoardNamedByTitleWithTheirKind)
{
    QAccessibleInterface* board = InterfaceOf(Find<TWinControl>("BoardImage1")->Peer());
    ASSERT_NE(board, nullptr);
    std::vector<Reading> circles;
    for (QAccessibleInterface* child : ChildrenOf(board))
        circles.push_back(Read(child));
    const std::vector<Reading> expected = {
        {"Base Address", QAccessible::Button, "", "setting"},
        {"IRQ Level", QAccessible::Button, "", "setting"},
        {"Interrupt Enabling", QAccessible::Button, "", "setting"},
        {"Slot 8/Wait State", QAccessible::Button, "", "setting"},
    };
    EXPECT_EQ(circles, expected);

    // A screen reader finds the circle under a point of the screen.
    auto* base = Find<TControl>("Base");
    const QPoint middle = board->rect().topLeft() + QPoint(base->Left() + base->Width() / 2, base->Top() + base->Height() / 2);
    QAccessibleInterface* found = board->childAt(middle.x(), middle.y());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object(), base);
    EXPECT_EQ(found->rect(), QRect(board->rect().topLeft() + QPoint(base->Left(), base->Top()), QSize(base->Width(), base->Height())));
}

TEST_F(MainWindowAccessibilityTest, TheAddressSwitchGivesTheAddressAndEachSwitchItsLineAndPosition)
{
    QAccessibleInterface* address = Drawing("BaseBA");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(Read(address), (Reading{"Address switch", QAccessible::Grouping, "200", ""}));
    auto switches = [&] {
        std::vector<Reading> readings;
        for (QAccessibleInterface* part : ChildrenOf(address)) {
            readings.push_back(Read(part));
            EXPECT_EQ(part->state().checked, part->text(QAccessible::Value) == "ON");
            EXPECT_TRUE(part->state().readOnly);
        }
        return readings;
    };
    // Eight switches along the upright row, the lowest line first; a switch
    // is ON for an address bit of 0.
    const auto on = [](int Line) { return Reading{QStringLiteral("A%1").arg(Line), QAccessible::CheckBox, "ON", ""}; };
    const auto off = [](int Line) { return Reading{QStringLiteral("A%1").arg(Line), QAccessible::CheckBox, "OFF", ""}; };
    EXPECT_EQ(switches(), (std::vector<Reading>{on(2), on(3), on(4), on(5), on(6), on(7), on(8), off(9)}));

    Find<TBaseAddress>("BaseBA")->SetBaseAddressStr(QStringLiteral("3C4"));
    EXPECT_EQ(address->text(QAccessible::Value), "3C4");
    EXPECT_EQ(switches(), (std::vector<Reading>{off(2), on(3), on(4), on(5), off(6), off(7), off(8), off(9)}));
}

TEST_F(MainWindowAccessibilityTest, EachJumperIsNamedByItsMarkingsWithItsCapAsValue)
{
    EXPECT_EQ(Read(Drawing("WaitJumper")), (Reading{"WAIT", QAccessible::CheckBox, "open", ""}));
    EXPECT_EQ(Read(Drawing("Slot8Jumper")), (Reading{"SLOT 8", QAccessible::CheckBox, "open", ""}));
    EXPECT_EQ(Read(Drawing("IEnableJumper")),
              (Reading{"IEN INP", QAccessible::Button, "cap on the left and middle pins", ""}));

    Find<TTwoJumper>("WaitJumper")->SetClosed(true);
    EXPECT_EQ(Drawing("WaitJumper")->text(QAccessible::Value), "closed");
    EXPECT_TRUE(Drawing("WaitJumper")->state().checked);
    EXPECT_TRUE(Drawing("WaitJumper")->state().checkable);
    Find<TThreeJumper>("IEnableJumper")->SetJumperState(jsRight);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Value), "cap on the right and middle pins");
    Find<TThreeJumper>("IEnableJumper")->SetOrientation(otRight);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Value), "cap on the bottom and middle pins")
        << "the side as the turned drawing shows it";
    Find<TThreeJumper>("IEnableJumper")->SetJumperState(jsOpen);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Value), "open");
}

TEST_F(MainWindowAccessibilityTest, TheIRQRowReadsAsElevenJumpersUnderTheirNumbers)
{
    auto* box = Find<TWinControl>("IRQBox");
    box->Peer()->activateWindow();
    box->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(IRQJumpers.size(), 11u);
    IRQJumpers[3]->Click();
    QStringList names, values;
    for (const QPointer<TTwoJumper>& jumper : IRQJumpers) {
        QAccessibleInterface* row = InterfaceOf(jumper->Parent()->Peer());
        QAccessibleInterface* drawing = ChildOf(row, jumper);
        ASSERT_NE(drawing, nullptr);
        names << drawing->text(QAccessible::Name);
        values << drawing->text(QAccessible::Value);
    }
    names.sort();
    EXPECT_EQ(names.join(u','), "10,11,12,14,15,2,3,4,5,6,7");
    EXPECT_EQ(values.count("closed"), 1);
    EXPECT_EQ(values.indexOf("closed"), 3);
}

TEST_F(MainWindowAccessibilityTest, AGraphicControlGoneLeavesItsPanelsChildren)
{
    QAccessibleInterface* panel = InterfaceOf(Find<TWinControl>("WaitSlot8Panel")->Peer());
    const int before = panel->childCount();
    delete Find<TControl>("WaitJumper");
    EXPECT_EQ(panel->childCount(), before - 1);
    for (QAccessibleInterface* child : ChildrenOf(panel))
        EXPECT_TRUE(child->isValid());
}

// The small board is built in code, so nothing has registered what the
// components report; a host reading a layout has.
class PopupAccessibilityTest : public PopupBoardTest {
protected:
    PopupAccessibilityTest() { RegisterSetupCtrls(); }
};

TEST_F(PopupAccessibilityTest, APopupIsAWindowNamedByItsSettingAndDescribedByItsExplanation)
{
    Alpha1->OpenPopup();
    ASSERT_NE(Alpha1->Popup(), nullptr);
    QAccessibleInterface* popup = InterfaceOf(Alpha1->Popup()->Peer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Read(popup), (Reading{"Alpha", QAccessible::Window, "", "Alpha's text"}));
    Alpha1->Popup()->Close();
}

TEST_F(PopupAccessibilityTest, EachCircleSaysWhichKindItIs)
{
    QAccessibleInterface* board = InterfaceOf(Board->Peer());
    EXPECT_EQ(Read(ChildOf(board, Info)), (Reading{"Alpha", QAccessible::Button, "", "information"}));
    EXPECT_EQ(Read(ChildOf(board, Beta)), (Reading{"Beta", QAccessible::Button, "", "setting"}));
    Beta->SetHighlightType(htCalibration);
    EXPECT_EQ(ChildOf(board, Beta)->text(QAccessible::Description), "calibration");
}

} // namespace
