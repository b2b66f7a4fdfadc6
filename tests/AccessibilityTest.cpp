// What a screen reader finds through Qt's accessibility: the circles on the
// board, the address switch and its switches, the jumpers with their
// markings, the setting panels with their boxes, the labels and the popups,
// read, walked, pressed and listened to as an assistive tool does. On Linux
// the reader gets them over AT-SPI, whose bridge carries the name, the
// description, the role, the states, the relations and the actions, and no
// Value text: the tests read those, and the events the bridge passes on.

#include "Accessible.h"
#include "PopupBoard.h"
#include "RadioPanel.h"
#include "Seams.h"
#include "SetupCtrls.h"
#include "template.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>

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

// What the AT-SPI bridge passes on of an interface, states but the checked one aside.
struct Reading {
    QString Name;
    QAccessible::Role Role;
    QString Description;
    bool Checked = false;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& R, std::ostream* os)
{
    *os << '"' << R.Name.toStdString() << "\" role " << R.Role << " description \"" << R.Description.toStdString()
        << '"' << (R.Checked ? " checked" : "");
}

Reading Read(const QAccessibleInterface* Interface)
{
    return {Interface->text(QAccessible::Name), Interface->role(), Interface->text(QAccessible::Description),
            bool(Interface->state().checked)};
}

// The actions a reader offers on an interface.
QStringList ActionsOf(QAccessibleInterface* Interface)
{
    return Interface->actionInterface() ? Interface->actionInterface()->actionNames() : QStringList();
}

void Press(QAccessibleInterface* Interface)
{
    ASSERT_TRUE(ActionsOf(Interface).contains(QAccessibleActionInterface::pressAction()));
    Interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The interfaces that label Interface, as a reader follows "labelled by".
std::vector<QAccessibleInterface*> LabelsOf(const QAccessibleInterface* Interface)
{
    std::vector<QAccessibleInterface*> labels;
    for (const auto& [other, relation] : Interface->relations(QAccessible::Label))
        labels.push_back(other);
    return labels;
}

// One event as the bridge hears it: what changed, on which interface, named how.
struct Heard {
    QAccessible::Event Type;
    QString Name;
    bool Checked = false;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& H, std::ostream* os)
{
    *os << "event " << H.Type << " on \"" << H.Name.toStdString() << '"' << (H.Checked ? " checked" : "");
}

// Hears the changes the components announce, as the bridge gets them; Qt
// passes them on only while a bridge is up, which offscreen never has.
class Listening : public TestDesktop {
public:
    // What was heard since the last call.
    std::vector<Heard> Take() { return std::exchange(FHeard, {}); }
    void Announce(QAccessibleEvent* Event) override
    {
        const QAccessibleInterface* source = Event->accessibleInterface();
        FHeard.push_back({Event->type(), source->text(QAccessible::Name), bool(source->state().checked)});
        Previous().Announce(Event);
    }

private:
    std::vector<Heard> FHeard;
};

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
    for (QAccessibleInterface* child : ChildrenOf(board)) {
        circles.push_back(Read(child));
        EXPECT_TRUE(child->state().checkable);
        EXPECT_EQ(ActionsOf(child), QStringList{QAccessibleActionInterface::pressAction()});
    }
    const std::vector<Reading> expected = {
        {"Base Address", QAccessible::Button, "setting"},
        {"IRQ Level", QAccessible::Button, "setting"},
        {"Interrupt Enabling", QAccessible::Button, "setting"},
        {"Slot 8/Wait State", QAccessible::Button, "setting"},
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

TEST_F(MainWindowAccessibilityTest, TheAddressSwitchDescribesTheAddressAndEachSwitchItsPosition)
{
    QAccessibleInterface* address = Drawing("BaseBA");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(Read(address), (Reading{"Address switch", QAccessible::Grouping, "address 200"}));
    auto switches = [&] {
        std::vector<Reading> readings;
        for (QAccessibleInterface* part : ChildrenOf(address)) {
            readings.push_back(Read(part));
            EXPECT_TRUE(part->state().readOnly);
            EXPECT_TRUE(part->state().checkable);
        }
        return readings;
    };
    // Eight switches along the upright row, the lowest line first; a switch
    // is ON, and checked, for an address bit of 0.
    const auto on = [](int Line) { return Reading{QStringLiteral("A%1").arg(Line), QAccessible::CheckBox, "ON", true}; };
    const auto off = [](int Line) { return Reading{QStringLiteral("A%1").arg(Line), QAccessible::CheckBox, "OFF", false}; };
    EXPECT_EQ(switches(), (std::vector<Reading>{on(2), on(3), on(4), on(5), on(6), on(7), on(8), off(9)}));

    Find<TBaseAddress>("BaseBA")->SetBaseAddressStr(QStringLiteral("3C4"));
    EXPECT_EQ(address->text(QAccessible::Description), "address 3C4");
    EXPECT_EQ(switches(), (std::vector<Reading>{off(2), on(3), on(4), on(5), off(6), off(7), off(8), off(9)}));
}

// The half-turned row reads A9 to A2 from the left of the screen: each
// switch has a box of its own there, and a point finds the switch under it.
TEST_F(MainWindowAccessibilityTest, EachSwitchHasItsOwnBoxWhereTheTurnedDrawingShowsIt)
{
    QAccessibleInterface* address = Drawing("BaseBA");
    ASSERT_NE(address, nullptr);
    const QRect whole = address->rect();
    int previousLeft = whole.right() + 1;
    for (QAccessibleInterface* part : ChildrenOf(address)) {
        const QRect box = part->rect();
        SCOPED_TRACE(part->text(QAccessible::Name).toStdString());
        EXPECT_TRUE(whole.contains(box));
        EXPECT_LT(box.width(), whole.width() / 4);
        EXPECT_LT(box.right(), previousLeft) << "the lowest line stands rightmost";
        previousLeft = box.left();
        EXPECT_EQ(address->childAt(box.center().x(), box.center().y()), part);
    }
    EXPECT_EQ(address->childAt(whole.left(), whole.top()), nullptr) << "the body's corner is no switch";
}

TEST_F(MainWindowAccessibilityTest, EachJumperIsNamedByItsMarkingsAndDescribedByItsCap)
{
    EXPECT_EQ(Read(Drawing("WaitJumper")), (Reading{"WAIT", QAccessible::CheckBox, "open"}));
    EXPECT_EQ(Read(Drawing("Slot8Jumper")), (Reading{"SLOT 8", QAccessible::CheckBox, "open"}));
    EXPECT_EQ(Read(Drawing("IEnableJumper")), (Reading{"IEN INP", QAccessible::Button, "cap on the left and middle pins"}));

    Find<TTwoJumper>("WaitJumper")->SetClosed(true);
    EXPECT_EQ(Read(Drawing("WaitJumper")), (Reading{"WAIT", QAccessible::CheckBox, "closed", true}));
    EXPECT_TRUE(Drawing("WaitJumper")->state().checkable);
    Find<TThreeJumper>("IEnableJumper")->SetJumperState(jsRight);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Description), "cap on the right and middle pins");
    Find<TThreeJumper>("IEnableJumper")->SetOrientation(otRight);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Description), "cap on the bottom and middle pins")
        << "the side as the turned drawing shows it";
    Find<TThreeJumper>("IEnableJumper")->SetJumperState(jsOpen);
    EXPECT_EQ(Drawing("IEnableJumper")->text(QAccessible::Description), "open");
}

// Pressing a jumper is a click: the cap moves and the list box follows.
TEST_F(MainWindowAccessibilityTest, PressingAJumperMovesItsCapAsAClickDoes)
{
    Press(Drawing("WaitJumper"));
    EXPECT_TRUE(Find<TTwoJumper>("WaitJumper")->Closed());
    EXPECT_EQ(Find<TComboBox>("WaitBox")->ItemIndex(), 1);
    Press(Drawing("IEnableJumper"));
    EXPECT_EQ(Find<TThreeJumper>("IEnableJumper")->JumperState(), jsRight);
    EXPECT_EQ(Find<TComboBox>("IEnableBox")->ItemIndex(), 2);
}

TEST_F(MainWindowAccessibilityTest, TheIRQRowReadsAsElevenJumpersUnderTheirNumbers)
{
    auto* box = Find<TWinControl>("IRQBox");
    box->Peer()->activateWindow();
    box->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(IRQJumpers.size(), 11u);
    IRQJumpers[3]->Click();
    QStringList names, caps;
    for (const QPointer<TTwoJumper>& jumper : IRQJumpers) {
        QAccessibleInterface* row = InterfaceOf(jumper->Parent()->Peer());
        QAccessibleInterface* drawing = ChildOf(row, jumper);
        ASSERT_NE(drawing, nullptr);
        names << drawing->text(QAccessible::Name);
        caps << drawing->text(QAccessible::Description);
    }
    names.sort();
    EXPECT_EQ(names.join(u','), "10,11,12,14,15,2,3,4,5,6,7");
    EXPECT_EQ(caps.count("closed"), 1);
    EXPECT_EQ(caps.indexOf("closed"), 3);
}

// What a reader hears when a drawing changes: only what changed, on the
// drawing or switch that changed.
struct ChangeCase {
    std::string Name;
    std::function<void(TMainForm&)> Change;
    std::vector<Heard> Expected;
};

void PrintTo(const ChangeCase& Case, std::ostream* os) { *os << Case.Name; }

class ChangeAnnouncedTest : public MainWindowAccessibilityTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeAnnouncedTest, TheChangeIsHeardOnWhatChanged)
{
    Listening reader;
    // The reader has read every drawing and switch before the change.
    for (const char* name : {"BaseBA", "WaitJumper", "Slot8Jumper", "IEnableJumper"})
        ChildrenOf(Drawing(name));
    reader.Take();
    GetParam().Change(Form);
    EXPECT_EQ(reader.Take(), GetParam().Expected);
}

template <class T>
T* Named(TMainForm& Form, const char* Name)
{
    return qobject_cast<T*>(Form.FindComponent(QString::fromLatin1(Name)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeAnnouncedTest,
    ::testing::Values(
        ChangeCase{"AddressMovesTwoSwitches",
                   [](TMainForm& F) { Named<TBaseAddress>(F, "BaseBA")->SetBaseAddressStr("204"); },
                   {{QAccessible::DescriptionChanged, "Address switch"},
                    {QAccessible::DescriptionChanged, "A2"},
                    {QAccessible::StateChanged, "A2"}}},
        ChangeCase{"SameAddressSaysNothing",
                   [](TMainForm& F) { Named<TBaseAddress>(F, "BaseBA")->SetBaseAddressStr("0200"); },
                   {}},
        ChangeCase{"TwoPinJumperClosed",
                   [](TMainForm& F) { Named<TTwoJumper>(F, "Slot8Jumper")->SetClosed(true); },
                   {{QAccessible::DescriptionChanged, "SLOT 8", true}, {QAccessible::StateChanged, "SLOT 8", true}}},
        ChangeCase{"ThreePinJumperClicked", [](TMainForm& F) { Named<TThreeJumper>(F, "IEnableJumper")->Click(); },
                   {{QAccessible::DescriptionChanged, "IEN INP"}}},
        ChangeCase{"ThreePinJumperTurned",
                   [](TMainForm& F) { Named<TThreeJumper>(F, "IEnableJumper")->SetOrientation(otDown); },
                   {{QAccessible::DescriptionChanged, "IEN INP"}}}),
    [](const auto& Info) { return Info.param.Name; });

TEST_F(MainWindowAccessibilityTest, ASettingPanelIsAGroupNamedByItsCircleThatLabelsItsBoxes)
{
    struct Box {
        const char* Name;
        const char* Panel;
        QAccessible::Role Role;
        const char* Label;
    };
    for (const Box& expected : {Box{"BaseEdit", "BasePanel", QAccessible::EditableText, "Base Address"},
                                Box{"IRQBox", "IRQPanel", QAccessible::ComboBox, "IRQ Level"},
                                Box{"IEnableBox", "IEnablePanel", QAccessible::ComboBox, "Interrupt Enabling"},
                                Box{"WaitBox", "WaitSlot8Panel", QAccessible::ComboBox, "Slot 8/Wait State"},
                                Box{"Slot8Box", "WaitSlot8Panel", QAccessible::ComboBox, "Slot 8/Wait State"}}) {
        SCOPED_TRACE(expected.Name);
        QAccessibleInterface* panel = InterfaceOf(Find<TWinControl>(expected.Panel)->Peer());
        EXPECT_EQ(Read(panel), (Reading{expected.Label, QAccessible::Grouping, ""}));
        QAccessibleInterface* box = ChildOf(panel, Find<TWinControl>(expected.Name)->Peer());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), expected.Role);
        EXPECT_EQ(box->text(QAccessible::Name), expected.Label);
        EXPECT_EQ(LabelsOf(box), std::vector<QAccessibleInterface*>{panel});
    }
}

// The boxes keep what Qt gives a reader of them: the edit's text, caret
// and editing, the list box's entry and its list.
TEST_F(MainWindowAccessibilityTest, TheValueBoxesStayReadableAndEditable)
{
    QAccessibleInterface* edit = InterfaceOf(Find<TWinControl>("BaseEdit")->Peer());
    QAccessibleTextInterface* text = edit->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "200");
    ASSERT_NE(edit->editableTextInterface(), nullptr);
    edit->editableTextInterface()->replaceText(0, 1, "3");
    EXPECT_EQ(Find<TEdit>("BaseEdit")->Text(), "300");
    text->setSelection(0, 1, 3);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
    EXPECT_TRUE(edit->state().editable);

    auto* irq = Find<TComboBox>("IRQBox");
    irq->SetItemIndex(2);
    QAccessibleInterface* list = InterfaceOf(irq->Peer());
    EXPECT_EQ(list->text(QAccessible::Value), "IRQ3");
    ASSERT_EQ(list->childCount(), 2);
    for (QAccessibleInterface* child : ChildrenOf(list))
        EXPECT_NE(child, nullptr);
    EXPECT_TRUE(ActionsOf(list).contains(QAccessibleActionInterface::showMenuAction()));
}

// Labels drawn on a surface are static text: the header line on the main
// window and the help window's title.
TEST_F(MainWindowAccessibilityTest, TheHeaderLineAndTheHelpTitleAreStaticText)
{
    auto* supporter = Find<TSetupSupporter>("SetSup");
    supporter->CreateSupportWindows();
    for (TLabel* label : {supporter->HeaderLabel(), supporter->HelpForm()->HelpLabel()}) {
        SCOPED_TRACE(label->Name().toStdString());
        ASSERT_FALSE(label->Caption().isEmpty());
        QAccessibleInterface* surface = InterfaceOf(label->Parent()->ClientPeer());
        QAccessibleInterface* text = ChildOf(surface, label);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Read(text), (Reading{label->Caption(), QAccessible::StaticText, ""}));
    }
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
    QAccessibleInterface* Circle(TBoardHighlight* Highlight) { return ChildOf(InterfaceOf(Board->Peer()), Highlight); }
};

TEST_F(PopupAccessibilityTest, APopupIsAWindowNamedByItsSettingAndDescribedByItsExplanation)
{
    AlphaPanel->Lines()->Add(QString());
    AlphaPanel->Lines()->Add(QStringLiteral("Alpha's second paragraph"));
    Alpha1->OpenPopup();
    ASSERT_NE(Alpha1->Popup(), nullptr);
    QAccessibleInterface* popup = InterfaceOf(Alpha1->Popup()->Peer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Read(popup), (Reading{"Alpha", QAccessible::Window, "Alpha's text\n\nAlpha's second paragraph"}));
    Alpha1->Popup()->Close();
}

// Focus goes to the panel as the popup opens: a reader names it.
TEST_F(PopupAccessibilityTest, FocusLandsOnAGroupNamedByTheCircle)
{
    Beta->OpenPopup();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, BetaPanel->Peer());
    EXPECT_EQ(Read(InterfaceOf(focused)), (Reading{"Beta", QAccessible::Grouping, ""}));
    Beta->Popup()->Close();
}

TEST_F(PopupAccessibilityTest, EachCircleSaysWhichKindItIs)
{
    EXPECT_EQ(Read(Circle(Info)), (Reading{"Alpha", QAccessible::Button, "information"}));
    EXPECT_EQ(Read(Circle(Beta)), (Reading{"Beta", QAccessible::Button, "setting"}));
    Beta->SetHighlightType(htCalibration);
    EXPECT_EQ(Circle(Beta)->text(QAccessible::Description), "calibration");
}

// Pressing a circle opens its popup pinned, as a click does; the group is
// checked while pinned, and a reader hears it pinned and let go.
TEST_F(PopupAccessibilityTest, PressingACircleOpensItsPopupPinnedAndCheckedAsTheGroupHearsIt)
{
    Listening reader;
    QAccessibleInterface* alpha1 = Circle(Alpha1);
    QAccessibleInterface* alpha2 = Circle(Alpha2);
    reader.Take();
    Press(alpha2);
    TPopupForm* popup = Alpha2->Popup() ? Alpha2->Popup() : Alpha1->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(Read(alpha1).Checked);
    EXPECT_TRUE(Read(alpha2).Checked);
    EXPECT_FALSE(Read(Circle(Beta)).Checked);
    const std::vector<Heard> pinned = reader.Take();
    EXPECT_EQ(std::count(pinned.begin(), pinned.end(), Heard{QAccessible::StateChanged, "Alpha", true}), 2) << "both members";

    popup->Close();
    EXPECT_FALSE(Read(alpha1).Checked);
    EXPECT_EQ(reader.Take(), (std::vector<Heard>{{QAccessible::StateChanged, "Alpha"}, {QAccessible::StateChanged, "Alpha"}}));
}

// Tab reaches a circle through its board: the circle, not the board, is
// read as focused, and a reader hears the focus land on it.
TEST_F(PopupAccessibilityTest, ACircleTheKeyboardReachesIsFocusedAndHeardSo)
{
    Form.Show();
    QApplication::processEvents();
    Listening reader;
    QAccessibleInterface* alpha1 = Circle(Alpha1);
    EXPECT_TRUE(alpha1->state().focusable);
    EXPECT_FALSE(alpha1->state().focused);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    EXPECT_TRUE(alpha1->state().focused);
    EXPECT_FALSE(Circle(Alpha2)->state().focused);
    const Heard onTheCircle{QAccessible::Focus, "Alpha"};
    EXPECT_EQ(reader.Take(), std::vector<Heard>{onTheCircle});

    // Back from its popup, the window gives the circle the focus again, and
    // the reader hears it there, last.
    Press(alpha1);
    Alpha1->Popup()->Close();
    reader.Take();
    Form.SetFocus();
    RunUntil([&] { return alpha1->state().focused; });
    QApplication::processEvents();
    const std::vector<Heard> back = reader.Take();
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back(), onTheCircle);
}

// Outside any named group a list box is named by its entry, as Qt names it
// on Linux, and labelled by nothing.
TEST_F(PopupAccessibilityTest, AListBoxOutsideAnyGroupIsNamedByItsEntry)
{
    auto* box = new TComboBox(&Form);
    box->SetParent(&Form);
    box->Items()->Add(QStringLiteral("First"));
    box->Items()->Add(QStringLiteral("Second"));
    box->SetItemIndex(1);
    QAccessibleInterface* list = InterfaceOf(box->Peer());
    EXPECT_EQ(Read(list), (Reading{"Second", QAccessible::ComboBox, ""}));
    EXPECT_TRUE(LabelsOf(list).empty());
}

// Hovering opens the popup unpinned: nothing is checked until a click, also
// when the popup was pinned the time before.
TEST_F(PopupAccessibilityTest, AHoveredPopupIsNoPinnedOne)
{
    Listening reader;
    QAccessibleInterface* beta = Circle(Beta);
    Beta->Perform(CM_MOUSEENTER);
    ASSERT_NE(Beta->Popup(), nullptr);
    EXPECT_TRUE(Beta->Popup()->Visible());
    EXPECT_FALSE(Read(beta).Checked);
    Beta->Click();
    EXPECT_TRUE(Read(beta).Checked);
    Beta->Popup()->Close();
    reader.Take();

    Beta->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(Beta->Popup()->Visible());
    EXPECT_FALSE(Read(beta).Checked);
    EXPECT_EQ(reader.Take(), std::vector<Heard>{});
    Beta->Popup()->Close();
}

} // namespace
