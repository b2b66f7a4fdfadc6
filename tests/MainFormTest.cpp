// The main window as its layout builds it, its first activation with the
// supporter's set-up, the Help menu, the way it centres the photograph, and
// closing it.

#include "Application.h"
#include "BoardImage.h"
#include "Jpeg.h"
#include "QtPrinters.h"
#include "Screen.h"
#include "SetupSupporter.h"
#include "template.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() { Application->SetMainForm(&Form); }
    ~MainFormTest() override { Application->SetMainForm(nullptr); }

    TBoardImage* Board() const { return qobject_cast<TBoardImage*>(Form.FindComponent("BoardImage1")); }
    TMenuItem* Item(const char* Name) const { return qobject_cast<TMenuItem*>(Form.FindComponent(Name)); }
    TSetupSupporter* SetSup() const { return qobject_cast<TSetupSupporter*>(Form.FindComponent("SetSup")); }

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
    EXPECT_EQ(Item("Exit2")->Parent(), Item("File1"));
    EXPECT_EQ(Item("Exit2")->Caption(), "&Exit");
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
