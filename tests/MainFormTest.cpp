// The main window as its layout builds it, the setting panels it keeps
// hidden, its first activation with the supporter's set-up, the Help menu,
// the way it centres the photograph, and closing it.

#include "Application.h"
#include "BaseAddress.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "EventLoop.h"
#include "Jpeg.h"
#include "MenuItems.h"
#include "QtPrinters.h"
#include "RadioPanel.h"
#include "RowNames.h"
#include "Screen.h"
#include "SetupSupporter.h"
#include "StdCtrls.h"
#include "ThreeJumper.h"
#include "TwoJumper.h"
#include "template.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() { Application->SetMainForm(&Form); }
    ~MainFormTest() override { Application->SetMainForm(nullptr); }

    TBoardImage* Board() const { return Find<TBoardImage>("BoardImage1"); }
    TMenuItem* Item(const char* Name) const { return Find<TMenuItem>(Name); }
    TSetupSupporter* SetSup() const { return Find<TSetupSupporter>("SetSup"); }
    template <class T>
    T* Find(const char* Name) const
    {
        return qobject_cast<T*>(Form.FindComponent(QString::fromLatin1(Name)));
    }

    TMainForm Form{nullptr};
};

TEST_F(MainFormTest, LayoutBuildsTheWindow)
{
    EXPECT_EQ(Form.Name(), "MainForm");
    EXPECT_EQ(Form.Caption(), "Setup");
    EXPECT_EQ(Form.Color(), clWhite);
    EXPECT_EQ(Form.WindowState(), wsMaximized);
    EXPECT_EQ(Form.Position(), poScreenCenter);
    EXPECT_EQ(Form.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form.Font()->Height(), -11);
    EXPECT_EQ(Form.Font()->Color(), clWindowText);
    // alClient fits a top-level window to the work area.
    EXPECT_EQ(Form.BoundsRect(), Screen->WorkAreaRect());
    EXPECT_FALSE(Form.Visible());
}

TEST_F(MainFormTest, LayoutBuildsTheMenu)
{
    TMainMenu* menu = Form.Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "MainMenu1");
    QStringList bar;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        bar << menu->Items()->Items(i)->Caption();
    EXPECT_EQ(bar, (QStringList{"&File", "&Help"}));
    // The settings sheet's entries stand above Exit, a line between.
    EXPECT_EQ(Captions(Item("File1")), (QStringList{"Save Settings &Sheet…", "&Print…", "-", "&Exit"}));
    EXPECT_TRUE(Item("N1")->Action()->isSeparator());
    EXPECT_EQ(Item("Exit2")->Parent(), Item("File1"));
    EXPECT_EQ(Item("Howtousethisprogram1")->Caption(), "H&ow to use this program");
    EXPECT_EQ(Item("TechnicalSupport1")->Caption(), "&Technical Support");
    EXPECT_EQ(Item("TechnicalSupport1")->Parent()->IndexOf(Item("TechnicalSupport1")), 1);
}

TEST_F(MainFormTest, LayoutPlacesThePhotograph)
{
    TBoardImage* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Parent(), &Form);
    EXPECT_EQ(board->BoundsRect(), (TRect{150, 42, 750, 574}));
    EXPECT_TRUE(board->Stretch());
    EXPECT_FALSE(board->AutoSize());
    EXPECT_TRUE(board->CenterOnForm());
    EXPECT_EQ(board->Menu(), Form.Menu());
    ASSERT_TRUE(qobject_cast<TJPEGImage*>(board->Picture()->Graphic()));
    EXPECT_EQ(board->Picture()->Width(), 600);
    EXPECT_EQ(board->Picture()->Height(), 532);
    EXPECT_FALSE(board->DesignPositionCaptured());
}

TEST_F(MainFormTest, ShownMaximisedWithThePhotographCentredOnTheOuterSize)
{
    Form.Show();
    QApplication::processEvents();
    TBoardImage* board = Board();
    EXPECT_EQ(board->DesignLeft(), 150);
    EXPECT_EQ(board->DesignTop(), 42);
    EXPECT_EQ(board->Left(), (Form.Width() - 600) / 2);
    EXPECT_EQ(board->Top(), (Form.Height() - 532) / 2);
    EXPECT_EQ(board->Peer()->geometry(), QRect(board->Left(), board->Top(), 600, 532));
}

TEST_F(MainFormTest, NotMaximisedTheBoardStillCentresInTheWindow)
{
    Form.SetWindowState(wsNormal);
    Form.SetAlign(alNone);
    Form.SetBounds(333, 213, 831, 645);
    Form.Show();
    QApplication::processEvents();
    EXPECT_EQ(Board()->Left(), (831 - 600) / 2);
    EXPECT_EQ(Board()->Top(), (645 - 532) / 2);
}

TEST_F(MainFormTest, LayoutGivesTheSupporterTheCardAndItsMaker)
{
    TSetupSupporter* supporter = SetSup();
    ASSERT_NE(supporter, nullptr);
    EXPECT_EQ(supporter->CompanyName(), "Valdren");
    EXPECT_EQ(supporter->CardNameA(), "QTR-40");
    EXPECT_EQ(supporter->CallHow(), "between 8 am and 5 pm Pacific Time at 1-800-555-0147");
    EXPECT_TRUE(supporter->ChangeButtons());
    EXPECT_FALSE(supporter->OnGetCardString());
    EXPECT_EQ(supporter->CardName(), "QTR-40");
    EXPECT_EQ(supporter->SeriesSuffix(), " Series");
}

struct PanelRow {
    const char* Name;
    TRect Bounds;
    int TabOrder;
    QStringList Lines;
    QStringList Children;
};

class MainFormPanelTest : public MainFormTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(MainFormPanelTest, LayoutBuildsTheSettingPanelHidden)
{
    const PanelRow& row = GetParam();
    auto* panel = Find<TRadioPanel>(row.Name);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), &Form);
    EXPECT_EQ(panel->BoundsRect(), row.Bounds);
    EXPECT_EQ(panel->TabOrder(), row.TabOrder);
    EXPECT_EQ(panel->Lines()->Items(), row.Lines);
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_FALSE(panel->Visible());
    QStringList children;
    for (int i = 0; i < panel->ControlCount(); ++i)
        children << panel->Controls(i)->Name();
    EXPECT_EQ(children, row.Children);
}

INSTANTIATE_TEST_SUITE_P(Panels, MainFormPanelTest,
    ::testing::Values(
        PanelRow{"BasePanel", {54, 152, 215, 268}, 1,
            {"Enter the base address(in hex, from 100 to 3FC) on the top and hit Enter; then set the card's address "
             "switch to match the one on the bottom."},
            {"BaseBA", "BaseEdit"}},
        PanelRow{"IRQPanel", {16, 411, 272, 513}, 2,
            {"Set these jumpers to specify what IRQ the QTR-40 generates an interrupt on. If set to \"None\", no "
             "interrupt will be generated."},
            {"Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38", "Label39", "Label40",
                "Label41", "Label42", "IRQBox"}},
        PanelRow{"IEnablePanel", {381, 142, 585, 210}, 3,
            {"This jumper disables or enables the interrupt, or allows it to be set programmatically."},
            {"IEnableJumper", "Label43", "Label44", "IEnableBox"}},
        PanelRow{"WaitSlot8Panel", {454, 447, 782, 513}, 4,
            {"Wait State should be enabled if the host computer's clock speed is 8Mhz or more. It will assert one "
             "wait state when the card is addressed.",
                "", "To use this card in a short slot, install the Slot 8 jumper."},
            {"Slot8Jumper", "Label23", "WaitJumper", "Label1", "Slot8Box", "WaitBox"}}),
    RowName());

struct LabelRow {
    const char* Name;
    TRect Bounds;
    const char* Caption;
    TAlignment Alignment;
};

class MainFormLabelTest : public MainFormTest, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(MainFormLabelTest, LayoutPlacesTheLabel)
{
    const LabelRow& row = GetParam();
    auto* label = Find<TLabel>(row.Name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), row.Caption);
    EXPECT_EQ(label->Alignment(), row.Alignment);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->BoundsRect(), row.Bounds);
}

INSTANTIATE_TEST_SUITE_P(Labels, MainFormLabelTest,
    ::testing::Values(LabelRow{"Label32", {129, 48, 135, 61}, "2", taLeftJustify},
        LabelRow{"Label33", {146, 48, 152, 61}, "3", taLeftJustify},
        LabelRow{"Label34", {163, 48, 169, 61}, "4", taLeftJustify},
        LabelRow{"Label35", {180, 48, 186, 61}, "5", taLeftJustify},
        LabelRow{"Label36", {197, 48, 203, 61}, "6", taLeftJustify},
        LabelRow{"Label37", {214, 48, 220, 61}, "7", taLeftJustify},
        LabelRow{"Label38", {21, 48, 33, 61}, "15", taLeftJustify},
        LabelRow{"Label39", {38, 48, 50, 61}, "14", taLeftJustify},
        LabelRow{"Label40", {55, 48, 67, 61}, "12", taLeftJustify},
        LabelRow{"Label41", {72, 48, 84, 61}, "11", taLeftJustify},
        LabelRow{"Label42", {89, 48, 101, 61}, "10", taLeftJustify},
        LabelRow{"Label43", {138, 44, 156, 57}, "INP", taLeftJustify},
        LabelRow{"Label44", {163, 8, 181, 21}, "IEN", taRightJustify},
        LabelRow{"Label23", {164, 40, 201, 53}, "SLOT 8", taLeftJustify},
        LabelRow{"Label1", {126, 40, 154, 53}, "WAIT", taRightJustify}),
    RowName());

struct ComboRow {
    const char* Name;
    TRect Bounds;
    int TabOrder;
    QStringList Items;
};

class MainFormComboTest : public MainFormTest, public ::testing::WithParamInterface<ComboRow> {};

TEST_P(MainFormComboTest, LayoutFillsTheListAndSelectsNothing)
{
    const ComboRow& row = GetParam();
    auto* box = Find<TComboBox>(row.Name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BoundsRect(), row.Bounds);
    EXPECT_EQ(box->ItemHeight(), 13);
    EXPECT_EQ(box->TabOrder(), row.TabOrder);
    EXPECT_EQ(box->Items()->Items(), row.Items);
    EXPECT_EQ(box->ItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Lists, MainFormComboTest,
    ::testing::Values(ComboRow{"IRQBox", {20, 21, 225, 42}, 0,
                          {"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14",
                              "IRQ15"}},
        ComboRow{"IEnableBox", {15, 20, 129, 41}, 0, {"Disabled", "Programmable", "Always Enabled"}},
        ComboRow{"Slot8Box", {205, 13, 313, 34}, 0, {"Normal slot", "Slot 8"}},
        ComboRow{"WaitBox", {16, 13, 121, 34}, 1, {"No Wait State", "One Wait State"}}),
    RowName());

TEST_F(MainFormTest, LayoutPlacesTheBaseAddressEdit)
{
    auto* edit = Find<TEdit>("BaseEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->BoundsRect(), (TRect{64, 8, 105, 29}));
    EXPECT_EQ(edit->TabOrder(), 0);
    EXPECT_EQ(edit->Text(), "200");
}

TEST_F(MainFormTest, LayoutPlacesTheDrawings)
{
    auto* address = Find<TBaseAddress>("BaseBA");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->BoundsRect(), (TRect{16, 32, 145, 93}));
    EXPECT_EQ(address->Orientation(), otDown);
    EXPECT_EQ(address->NumSwitches(), 8);
    EXPECT_EQ(address->BaseAddressStr(), "200");
    auto* enable = Find<TThreeJumper>("IEnableJumper");
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->BoundsRect(), (TRect{139, 23, 182, 41}));
    EXPECT_EQ(enable->Orientation(), otUp);
    EXPECT_EQ(enable->JumperState(), jsLeft);
    for (const auto& [name, bounds] : {std::pair{"Slot8Jumper", TRect{159, 6, 177, 40}},
                                       std::pair{"WaitJumper", TRect{141, 6, 159, 40}}}) {
        auto* jumper = Find<TTwoJumper>(name);
        ASSERT_NE(jumper, nullptr) << name;
        EXPECT_EQ(jumper->BoundsRect(), bounds) << name;
        EXPECT_EQ(jumper->Orientation(), otLeft) << name;
        EXPECT_FALSE(jumper->Closed()) << name;
    }
}

TEST_F(MainFormTest, NothingOfTheSettingPanelsShowsOnTheWindow)
{
    Form.Show();
    QApplication::processEvents();
    QWidget* client = Form.ClientPeer();
    for (const char* name : {"BasePanel", "IRQPanel", "IEnablePanel", "WaitSlot8Panel"}) {
        SCOPED_TRACE(name);
        const TRadioPanel* panel = Find<TRadioPanel>(name);
        QWidget* peer = panel->Peer();
        EXPECT_FALSE(peer->isVisible());
        const TRect r = panel->BoundsRect();
        QWidget* hit = client->childAt(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        EXPECT_TRUE(hit != peer && !peer->isAncestorOf(hit));
    }
    // Left of the centred photograph, the window shows its own white there.
    const QImage image = client->grab().toImage();
    for (const char* name : {"BasePanel", "IRQPanel"}) {
        const TRect r = Find<TRadioPanel>(name)->BoundsRect();
        ASSERT_LT(r.Right, Board()->Left());
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << name << " at " << x << ", " << y;
    }
}

// Their edit and combo boxes are made when their popup first opens.
TEST_F(MainFormTest, TheSettingPanelsBoxesWaitForTheirPopups)
{
    for (const char* name : {"BaseEdit", "IRQBox", "IEnableBox", "Slot8Box", "WaitBox"})
        EXPECT_FALSE(Find<TWinControl>(name)->HandleAllocated()) << name;
    EXPECT_EQ(Find<TEdit>("BaseEdit")->Text(), "200");
    Find<TBoardHighlight>("Base")->Perform(CM_MOUSEENTER);
    auto* edit = Find<TEdit>("BaseEdit");
    ASSERT_TRUE(edit->HandleAllocated());
    EXPECT_TRUE(edit->Peer()->isVisibleTo(edit->Peer()->window()));
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Peer())->text(), "200");
    EXPECT_FALSE(Find<TWinControl>("IRQBox")->HandleAllocated());
}

TEST_F(MainFormTest, FirstActivationRunsTheSetUpOnceAndRemovesItsHandler)
{
    ASSERT_TRUE(bool(Form.OnActivate()));
    Form.Perform(CM_ACTIVATE);
    EXPECT_FALSE(bool(Form.OnActivate()));
    auto* header = qobject_cast<TLabel*>(Form.FindComponent("HeaderLabel"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Caption(), "QTR-40 Series Settings Program");
    EXPECT_TRUE(SetSup()->ShowHelpPending());
    EXPECT_FALSE(SetSup()->HelpForm()->Visible());
    const int components = Form.ComponentCount();
    Form.Perform(CM_DEACTIVATE);
    Form.Perform(CM_ACTIVATE);
    EXPECT_EQ(Form.ComponentCount(), components);
}

// Shown, the window puts its first frame on the screen before the set-up
// builds what that frame does not show, even when the activation comes first.
TEST_F(MainFormTest, ShownTheSetUpWaitsForTheFirstFrame)
{
    struct FirstPaintWatch : QObject {
        const TMainForm* Form = nullptr;
        bool Painted = false, HeaderAtFirstPaint = false;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint && !Painted) {
                Painted = true;
                HeaderAtFirstPaint = Form->FindComponent("HeaderLabel") != nullptr;
            }
            return false;
        }
    } watch;
    watch.Form = &Form;
    Form.ClientPeer()->installEventFilter(&watch);
    Form.Show();
    Form.Perform(CM_ACTIVATE);
    EXPECT_EQ(Form.FindComponent("HeaderLabel"), nullptr);
    RunUntil([&] { return Form.FindComponent("HeaderLabel") != nullptr; });
    EXPECT_TRUE(watch.Painted);
    EXPECT_FALSE(watch.HeaderAtFirstPaint);
    EXPECT_TRUE(SetSup()->ShowHelpPending());
}

TEST_F(MainFormTest, HelpMenuShowsTheHelpAndSupportWindows)
{
    Form.Perform(CM_ACTIVATE);
    THelpForm* help = SetSup()->HelpForm();
    Item("Howtousethisprogram1")->Action()->trigger();
    ASSERT_TRUE(help->Visible());
    // Chosen again while shown, it changes nothing.
    const TRect bounds = help->BoundsRect();
    Item("Howtousethisprogram1")->Action()->trigger();
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(help->BoundsRect(), bounds);
    Item("TechnicalSupport1")->Action()->trigger();
    EXPECT_TRUE(SetSup()->TechForm()->Visible());
}

class MainFormCloseTest : public MainFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainFormCloseTest, ExitAndTheFrameBothEndTheProgram)
{
    const bool byMenu = GetParam();
    Form.Show();
    // Both timers go with the test, so neither can end a later test's loop.
    QTimer close, guard;
    close.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (byMenu) {
            Item("Exit2")->Action()->trigger();
        } else {
            QCloseEvent event;
            QApplication::sendEvent(Form.Window(), &event);
        }
    });
    // A loop that never ends would hang here; the guard makes it a failure.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    close.start(0);
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainFormCloseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByExit" : "ByTheFrame"; });

} // namespace
