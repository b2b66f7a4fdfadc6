// The component layer the set-up components stand on: ownership apart from
// parenthood, child order in painting and hit-testing, messages, the mouse's
// keys and buttons, alignment and anchors, the canvas's pixel rules, focus
// entry, the exception report and the program entry.

#include "Application.h"
#include "ExceptionGuard.h"
#include "Exceptions.h"
#include "Form.h"
#include "Graphics.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Screen.h"
#include "Seams.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// A graphic child filled with one colour, which makes painting order readable from pixels, and
// with a log of the messages it gets, which makes hovering and posting readable from text.
class TBlock : public TGraphicControl {
public:
    explicit TBlock(TComponent* Owner, TColor Fill = clBlack)
        : TGraphicControl(Owner)
        , Fill(Fill)
    {
    }
    TColor Fill;
    QStringList Messages;

protected:
    void Paint() override
    {
        Canvas()->Brush.Color = Fill;
        Canvas()->FillRect(ClientRect());
    }
    void WndProc(TMessage& m) override
    {
        // Logs three messages as name and WParam, such as "enter:0" or "user:2". Others are left
        // out, so that paint or mouse traffic does not disturb the comparisons.
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE || m.Msg == WM_USER)
            Messages << QStringLiteral("%1:%2").arg(m.Msg == CM_MOUSEENTER ? "enter" : m.Msg == CM_MOUSELEAVE ? "leave" : "user").arg(m.WParam);
        // Logged messages are passed on too, so the block behaves like an ordinary control.
        TGraphicControl::WndProc(m);
    }
};

TEST(OwnershipTest, OwnerFreesWhatItOwnsAndAWindowFreesItsChildren)
{
    auto* owner = new TComponent(nullptr);
    auto* window = new TCustomPanel(owner);
    auto* elsewhere = new TComponent(nullptr);
    auto* child = new TBlock(elsewhere); // owned elsewhere, parented here
    child->SetParent(window);
    QPointer<TBlock> watch(child);
    // The child belongs to the other component, so the window is all that this owner counts.
    EXPECT_EQ(owner->ComponentCount(), 1);
    delete window; // leaves its owner's list and frees its child
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_TRUE(watch.isNull());
    // The child was freed through its parent, yet it also left its owner's list; otherwise
    // deleting that owner next would free it a second time.
    EXPECT_EQ(elsewhere->ComponentCount(), 0);
    delete elsewhere;
    delete owner;
}

TEST(OwnershipTest, AControlChangesParentWithoutChangingOwner)
{
    TComponent owner(nullptr);
    auto* first = new TCustomPanel(&owner);
    auto* second = new TCustomPanel(&owner);
    auto* child = new TBlock(&owner);
    child->SetParent(first);
    child->SetParent(second);
    EXPECT_EQ(first->ControlCount(), 0);
    // The move to a second parent takes the child out of the first one's list, so it is never
    // painted or freed by two windows.
    EXPECT_EQ(second->Controls(0), child);
    EXPECT_EQ(child->Owner(), &owner);
    delete child; // leaves both lists at once; the owner frees the rest once
    EXPECT_EQ(second->ControlCount(), 0);
    EXPECT_EQ(owner.ComponentCount(), 2);
}

// Notes, as it goes, what it can still see of its owner.
class TOwnerWitness : public TComponent {
public:
    // The string is held by reference and written in the destructor, so it has to outlive the
    // witness.
    TOwnerWitness(TComponent* Owner, QString& Seen)
        : TComponent(Owner)
        , FSeen(Seen)
    {
    }
    ~TOwnerWitness() override
    {
        // Once the form's own destructor has finished, the object is no longer a TForm and the
        // cast gives null. A form that is found, is marked as destroying and still has its window
        // thus shows that its components go first.
        const auto* form = qobject_cast<const TForm*>(Owner());
        FSeen = form && form->IsDestroying() && form->Window() ? "a whole form, destroying" : "a torn-down owner";
    }

private:
    QString& FSeen;
};

TEST(OwnershipTest, AFormFreesWhatItOwnsBeforeItsWindowIsTornDown)
{
    QString seen;
    auto* form = new TForm(nullptr);
    new TOwnerWitness(form, seen);
    delete form;
    EXPECT_EQ(seen, "a whole form, destroying");
}

TEST(OwnershipTest, FormsMadeByTheApplicationAreOwnedByIt)
{
    TForm* form = nullptr;
    // The main form is noted before the new form is made and put back before that form is deleted,
    // so that the application is not left with a pointer to a freed form and later tests find it
    // as it was.
    TForm* main = Application->MainForm();
    Application->CreateForm(form);
    EXPECT_EQ(form->Owner(), Application);
    Application->SetMainForm(main);
    delete form;
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST(NamesTest, AnOwnerFindsWhatItOwnsByNameInAnyCaseUntilItIsRenamedOrFreed)
{
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    auto* second = new TComponent(&owner);
    first->SetName(QStringLiteral("Alpha"));
    second->SetName(QStringLiteral("Beta"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("alpha")), first);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("BETA")), second);
    EXPECT_EQ(owner.FindComponent(QString()), nullptr);
    // Names are unique within an owner whatever their case. The refused rename must leave the old
    // name working, which the next line checks.
    EXPECT_THROW(second->SetName(QStringLiteral("ALPHA")), EComponentError);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("beta")), second);

    // A rename has to release the old name as well as enter the new one: "Alpha" is no longer
    // found and is free for the second component to take.
    first->SetName(QStringLiteral("Gamma"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Alpha")), nullptr);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("GAMMA")), first);
    second->SetName(QStringLiteral("Alpha"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("alpha")), second);
    // An emptied name counts as none, so the component stays owned but can no longer be found by
    // name.
    second->SetName(QString());
    EXPECT_EQ(owner.FindComponent(QStringLiteral("alpha")), nullptr);
    delete first;
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Gamma")), nullptr);
}

TEST(ChildOrderTest, LaterChildrenPaintAboveAndBringToFrontMovesToTheEnd)
{
    TCustomPanel parent(nullptr);
    parent.SetBounds(0, 0, 40, 40);
    auto* red = new TBlock(&parent, clRed);
    auto* blue = new TBlock(&parent, clBlue);
    red->SetParent(&parent);
    blue->SetParent(&parent);
    red->SetBounds(0, 0, 20, 20);
    blue->SetBounds(10, 10, 20, 20);
    // The blocks overlap from 10 to 20 in both directions, so (15, 15) shows whichever is on top.
    // The point (25, 25) lies on the blue one alone and stays blue after the reorder.
    EXPECT_EQ(parent.PaintToImage().pixel(15, 15), qRgb(0, 0, 255));
    red->BringToFront();
    // The end of the list is the front, so of two children the front one has index 1.
    EXPECT_EQ(parent.IndexOfControl(red), 1);
    EXPECT_EQ(parent.PaintToImage().pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(parent.PaintToImage().pixel(25, 25), qRgb(0, 0, 255));
}

TEST(ChildOrderTest, GrabAndRenderShowWhatTheScreenShows)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    auto* panel = new TCustomPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 20, 40, 30);
    panel->SetColor(clGreen);
    auto* block = new TBlock(&form, clRed);
    block->SetParent(panel);
    block->SetBounds(5, 5, 10, 10);
    form.Show();
    QApplication::processEvents();
    const QImage expected = panel->PaintToImage();
    EXPECT_EQ(expected.pixel(6, 6), qRgb(255, 0, 0));
    // QImage compares the pixel format too, so the grab is converted to that of the expected
    // picture first.
    EXPECT_EQ(panel->Peer()->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    // The image is not cleared beforehand: rendering has to cover every one of its pixels for the
    // comparison to hold.
    QImage rendered(40, 30, QImage::Format_RGB32);
    panel->Peer()->render(&rendered);
    EXPECT_EQ(rendered, expected);
    const QImage window = form.ClientPeer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The panel stands at (10, 20) of the client area, so that cut-out of the form's picture must
    // equal the panel painted alone, its graphic child included.
    EXPECT_EQ(window.copy(10, 20, 40, 30), expected);
    EXPECT_EQ(window.pixel(5, 5), qRgb(255, 255, 255));
}

// Sends the move straight to the widget and returns when it has been handled, so neither the real
// pointer nor the event loop plays a part.
void MoveMouse(QWidget* w, QPoint p)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST(ChildOrderTest, TheMouseEntersAndLeavesTheTopmostGraphicChild)
{
    TCustomPanel parent(nullptr);
    parent.SetBounds(0, 0, 40, 40);
    auto* below = new TBlock(&parent);
    auto* above = new TBlock(&parent);
    below->SetParent(&parent);
    above->SetParent(&parent);
    below->SetBounds(0, 0, 20, 20);
    above->SetBounds(10, 10, 20, 20);
    // At (15, 15) both blocks lie under the mouse and the upper one is entered. At (5, 5) it is
    // left and the lower one entered, and at (35, 35) that is left for the bare panel.
    MoveMouse(parent.Peer(), {15, 15});
    MoveMouse(parent.Peer(), {5, 5});
    MoveMouse(parent.Peer(), {35, 35});
    EXPECT_EQ(above->Messages, (QStringList{"enter:0", "leave:0"}));
    EXPECT_EQ(below->Messages, (QStringList{"enter:0", "leave:0"}));
}

// The parent becomes the owner as well, so callers have nothing to free. Bounds gives edges, not a
// size: {10, 10, 30, 30} makes a block of 20 by 20.
TBlock* AddBlock(TWinControl* Parent, const TRect& Bounds)
{
    auto* block = new TBlock(Parent);
    block->SetParent(Parent);
    block->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return block;
}

// The window system reports the pointer coming onto the window from another
// one, and no move follows while it rests: the graphic child under it is
// entered at once, through a panel too.
TEST(ChildOrderTest, ThePointerComingFromAnotherWindowEntersTheGraphicChildUnderIt)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    TBlock* onForm = AddBlock(&form, {10, 10, 30, 30});
    auto* panel = new TCustomPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(60, 10, 60, 60);
    TBlock* onPanel = AddBlock(panel, {20, 20, 40, 40});
    form.Show();
    QApplication::processEvents();
    // The events go to the native window's handle, so Qt itself finds the widget beneath, as it
    // does for real ones. The point is first mapped from the client area to the whole window,
    // whose coordinates such an event carries. The leave afterwards closes the visit before the
    // next one begins.
    auto enterAt = [&](QPoint ClientPoint) {
        const QPoint p = form.ClientPeer()->mapTo(form.Window(), ClientPoint);
        QEnterEvent enter(p, p, form.Window()->mapToGlobal(p));
        QApplication::sendEvent(form.Window()->windowHandle(), &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(form.Window()->windowHandle(), &leave);
    };
    enterAt({15, 15});
    // The panel starts at (60, 10), so this is (25, 25) inside it and falls on the block that
    // covers 20 to 40.
    enterAt({85, 35});
    EXPECT_EQ(onForm->Messages, (QStringList{"enter:0", "leave:0"}));
    EXPECT_EQ(onPanel->Messages, (QStringList{"enter:0", "leave:0"}));
}

// Qt reports a leave and then an enter around every menu or list that opens
// and closes while the pointer rests on a graphic child: that enter is no
// hover, nor is one while a menu holds the pointer. One that finds the
// pointer moved since the leave is.
struct EnterAgain {
    std::string Name;
    bool PointerMoved, MenuOpen;
    QStringList Heard;
};

// GoogleTest finds this overload by the argument's type and shows the row's name in its output in
// place of the raw bytes of the struct.
void PrintTo(const EnterAgain& Row, std::ostream* os) { *os << Row.Name; }

class EnterAgainTest : public ::testing::TestWithParam<EnterAgain> {};

TEST_P(EnterAgainTest, OnlyAnEnterThatBringsThePointerIsAHover)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    TBlock* block = AddBlock(&form, {10, 10, 50, 50});
    form.Show();
    QApplication::processEvents();
    // What Qt hands the client area, which the bridge watches.
    QWidget* client = form.ClientPeer();
    // Unlike a real enter, this one goes directly to the client widget, so it arrives there even
    // while an open menu would keep the pointer for itself.
    auto enterAt = [&](QPoint p) {
        QEnterEvent enter(p, p, client->mapToGlobal(p));
        QApplication::sendEvent(client, &enter);
    };
    // The pointer comes onto the block and rests a little further in.
    enterAt({15, 15});
    const QPoint resting(20, 20);
    MoveMouse(client, resting);
    const QPoint global = client->mapToGlobal(resting);
    // Sent events do not move the real pointer, so the position it is to be found at is given
    // here, in screen coordinates.
    TestCursorPos cursor({global.x(), global.y()});
    QMenu menu;
    if (GetParam().MenuOpen) {
        menu.addAction(QStringLiteral("Item"));
        menu.popup(global);
        // Without a menu that truly is the active popup, the row for an open menu would test
        // nothing.
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(client, &leave);
    // Five pixels further on is (25, 25), still well inside the block, so the rows differ in
    // whether the pointer moved and not in what lies under it.
    enterAt(GetParam().PointerMoved ? resting + QPoint(5, 5) : resting);
    EXPECT_EQ(block->Messages, GetParam().Heard);
}

// Every row hears the first enter and the leave. A second enter is added in the last row alone,
// where the pointer has moved and no menu is open; having moved is not enough while a menu is up.
INSTANTIATE_TEST_SUITE_P(Pointer, EnterAgainTest,
    ::testing::Values(EnterAgain{"RestingWhileAMenuOpenedAndClosed", false, false, {"enter:0", "leave:0"}},
        EnterAgain{"MovedWhileAMenuHoldsIt", true, true, {"enter:0", "leave:0"}},
        EnterAgain{"MovedSinceTheLeave", true, false, {"enter:0", "leave:0", "enter:0"}}),
    RowName());

// Qt makes the second of two quick presses a double click.
struct QuickClicks {
    const char* Name;
    bool TakesDoubleClicks;
    QStringList Heard;
};

class QuickClicksTest : public ::testing::TestWithParam<QuickClicks> {};

TEST_P(QuickClicksTest, TheSecondPressIsADoubleClickOnlyForAControlThatTakesOne)
{
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 40, 40);
    TBlock* block = AddBlock(&panel, {0, 0, 20, 20});
    // The style bit alone is cleared and both handlers are attached for every row, so what is
    // heard depends on the style and not on a missing handler.
    if (!GetParam().TakesDoubleClicks)
        block->SetControlStyle(block->ControlStyle() & ~csDoubleClicks);
    QStringList heard;
    block->SetOnClick([&](TObject*) { heard << "click"; });
    block->SetOnDblClick([&](TObject*) { heard << "double"; });
    // Qt sends a double-click event in place of the second press, not in addition to it, so a
    // control that ignored it would lose the second click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // A mouse event carries the buttons held after it, so the two releases report none.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(5, 5), panel.Peer()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel.Peer(), &event);
    }
    // For a control that takes double clicks the second press gives "double" and the release after
    // it no further "click". For the other one the same press counts as an ordinary one, and its
    // release gives the second "click".
    EXPECT_EQ(heard, GetParam().Heard);
}

INSTANTIATE_TEST_SUITE_P(Controls, QuickClicksTest,
    ::testing::Values(QuickClicks{"TakesDoubleClicks", true, {"click", "double"}},
        QuickClicks{"TakesNone", false, {"click", "click"}}),
    RowName());

TEST(ClickTest, AClickOnAPanelIsThePanelsAlone)
{
    TForm form(nullptr);
    auto* panel = new TCustomPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 50, 40);
    QStringList clicks;
    panel->SetOnClick([&](TObject*) { clicks << "panel"; });
    form.SetOnClick([&](TObject*) { clicks << "form"; });
    form.Show();
    QApplication::processEvents();
    // Qt hands a mouse event that a widget leaves unaccepted on to the parent widget, so the form
    // would hear this click as well if the panel did not keep it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(5, 5), panel->Peer()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel->Peer(), &event);
    }
    EXPECT_EQ(clicks, QStringList{"panel"});
}

TEST(MessageTest, PerformIsSynchronousAndPostingWaitsForTheLoop)
{
    TComponent owner(nullptr);
    auto* block = new TBlock(&owner);
    block->Perform(WM_USER, 1);
    PostMessage(block, WM_USER, 2);
    // The log is read before the loop has run, so the posted message must still be waiting while
    // the performed one has already been handled.
    EXPECT_EQ(block->Messages, (QStringList{"user:1"}));
    QApplication::processEvents();
    EXPECT_EQ(block->Messages, (QStringList{"user:1", "user:2"}));
}

TEST(MessageTest, AMessageForAFreedComponentIsDropped)
{
    TComponent owner(nullptr);
    auto* freed = new TBlock(&owner);
    auto* kept = new TBlock(&owner);
    // The message for the component to be freed is queued first, so the loop has to get past it to
    // deliver the second.
    PostMessage(freed, WM_USER, 1);
    PostMessage(kept, WM_USER, 2);
    delete freed;
    QApplication::processEvents();
    EXPECT_EQ(kept->Messages, (QStringList{"user:2"}));
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(AlignTest, AlignedChildrenFillAndAnchoredChildrenFollowTheParent)
{
    TCustomPanel parent(nullptr);
    // Without a bevel the area for aligned children is the whole 300 by 200, which keeps the
    // expected numbers round.
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(0, 0, 300, 200);
    // The bounds are set before the anchors, so that the margins an anchored child keeps are those
    // of its place in the 300 by 200 parent.
    auto make = [&](TAlign align, TAnchors anchors, TRect r) {
        auto* c = new TBlock(&parent);
        c->SetParent(&parent);
        c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        c->SetAnchors(anchors);
        c->SetAlign(align);
        return c;
    };
    TBlock* header = make(alTop, TAnchors(akLeft) | akTop, {0, 0, 10, 30});
    TBlock* body = make(alClient, TAnchors(akLeft) | akTop, {0, 0, 10, 10});
    TBlock* corner = make(alNone, TAnchors(akRight) | akBottom, {250, 150, 290, 190});
    TBlock* stretched = make(alNone, TAnchors(akLeft) | akTop | akRight, {10, 100, 290, 110});
    TBlock* centred = make(alNone, TAnchors(), {130, 100, 170, 110});
    // An alTop child keeps its height of 30 and has its width of 10 replaced by the parent's; the
    // alClient child gets what is left below it.
    EXPECT_EQ(header->BoundsRect(), (TRect{0, 0, 300, 30}));
    EXPECT_EQ(body->BoundsRect(), (TRect{0, 30, 300, 200}));
    parent.SetBounds(0, 0, 400, 260);
    EXPECT_EQ(header->BoundsRect(), (TRect{0, 0, 400, 30}));
    EXPECT_EQ(body->BoundsRect(), (TRect{0, 30, 400, 260}));
    // Anchored right and bottom, the block keeps its margins of 10 and its size: 400 - 10 = 390
    // and 260 - 10 = 250 are its far edges.
    EXPECT_EQ(corner->BoundsRect(), (TRect{350, 210, 390, 250}));
    // Anchored on both sides, it keeps both margins and grows from 280 to 380 wide.
    EXPECT_EQ(stretched->BoundsRect(), (TRect{10, 100, 390, 110}));
    // Without a horizontal anchor a control moves by half of the parent's growth: 130 + (400 -
    // 300) / 2 = 180.
    EXPECT_EQ(centred->Left(), 180);
}

TEST(CanvasTest, RectanglesExcludeTheirRightColumnAndBottomRow)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    // Covers columns 1 to 5 and rows 1 to 4: the outline is black at (5, 4), while column 6 and
    // row 5 stay white.
    canvas.Rectangle(1, 1, 6, 5);
    // Without a pen the fill takes the outline's place too, so the blue reaches (8, 8), the last
    // pixel inside the edges given.
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(7, 7, 9, 9);
    // Ends the painting on the image before its pixels are read directly.
    canvas.EndPainting();
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 4), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(2, 2), clRed);
}

// Each row of a picture as text: one character per pixel, by colour.
static QStringList Rows(const QImage& Image, const QHash<QRgb, QChar>& Marks)
{
    QStringList rows;
    for (int y = 0; y < Image.height(); ++y) {
        QString row;
        // A colour that has no mark comes out as a question mark, so a blended edge pixel fails
        // the comparison and can be seen in the printed picture.
        for (int x = 0; x < Image.width(); ++x)
            row += Marks.value(Image.pixel(x, y), u'?');
        rows.append(row);
    }
    return rows;
}

TEST(CanvasTest, EllipsesAndRoundedRectanglesAreSymmetricAndExcludeTheirRightColumnAndBottomRow)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clBlue;
    // The ellipse lies in columns 0 to 5 and rows 1 to 6, and the rounded rectangle in columns 6
    // to 11 and rows 0 to 7. They touch without overlapping, so a shape one pixel too wide would
    // show in the other or at the image's edge.
    canvas.Ellipse(0, 1, 6, 7);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.RoundRect(6, 0, 12, 8, 4, 4);
    canvas.EndPainting();
    const QHash<QRgb, QChar> marks{{qRgb(255, 255, 255), u'.'}, {qRgb(0, 0, 255), u'o'},
                                   {qRgb(0, 0, 0), u'#'}, {qRgb(255, 0, 0), u'r'}};
    EXPECT_EQ(Rows(image, marks), (QStringList{".......####.",
                                               ".oooo.#rrrr#",
                                               "oooooo#rrrr#",
                                               "oooooo#rrrr#",
                                               "oooooo#rrrr#",
                                               "oooooo#rrrr#",
                                               ".oooo.#rrrr#",
                                               ".......####."}));
}

TEST(BitmapTest, ScanLinesHoldBlueInTheLowByteAndCopyRectTakesTheSurfaceBeneath)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    // The line comes first and the column second, so this is the pixel that Pixel takes as (2, 1).
    bitmap.ScanLine(1)[2] = 0x00102030; // red 0x10, green 0x20, blue 0x30
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), ColorFromRGB(0x10, 0x20, 0x30));
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    surface.setPixel(11, 12, qRgb(1, 2, 3));
    const TCanvas beneath(&surface, {10, 10}); // a child at (10, 10) of its parent
    // Both rectangles start at (0, 0), but the source canvas has its origin at (10, 10) of the
    // surface, so the pixel set at (11, 12) arrives at (1, 2).
    bitmap.Canvas().CopyRect({0, 0, 4, 3}, beneath, {0, 0, 4, 3});
    bitmap.Canvas().EndPainting();
    EXPECT_EQ(bitmap.Image().pixel(1, 2), qRgb(1, 2, 3));
    EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgb(255, 255, 255));
}

TEST(FormTest, ClosingHidesByDefaultAndOnCloseMayRefuse)
{
    TForm form(nullptr);
    form.Show();
    // Starts from a value other than the expected one, so that caHide can only have come from the
    // handler being called with the default.
    TCloseAction seen = caNone;
    form.SetOnClose([&](TObject*, TCloseAction& action) { seen = action; });
    form.Close();
    EXPECT_EQ(seen, caHide);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Window()->isVisible());
    form.SetBounds(100, 120, 300, 200); // moved while hidden: shown there
    form.Show();
    QApplication::processEvents();
    // The position counts for the frame and not for the client area, so the frame's corner is
    // compared.
    EXPECT_EQ(form.Window()->frameGeometry().topLeft(), QPoint(100, 120));
    form.SetOnClose([](TObject*, TCloseAction& action) { action = caNone; });
    form.Close();
    EXPECT_TRUE(form.Window()->isVisible());
}

TEST(FormTest, BorderAndFormStylesMapToWindowFlags)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    form.SetFormStyle(fsStayOnTop);
    // The window types share bits: Qt::Tool contains all the bits of Qt::Dialog. The type part is
    // therefore masked out and compared as a whole, not tested flag by flag.
    EXPECT_EQ(form.Window()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(form.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The styles are now written in the opposite order, and the form already has flags from the
    // first round, so a stale stay-on-top flag would be caught below.
    form.SetFormStyle(fsNormal);
    form.SetBorderStyle(bsDialog);
    EXPECT_EQ(form.Window()->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(form.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

// A window shown again is the same native window: a new one would be a new
// client to the window manager, framed, placed and stacked from scratch.
struct ShownAgainRow {
    const char* Name;
    TFormBorderStyle BorderStyle;
    TFormStyle FormStyle;
};

class ShownAgainTest : public ::testing::TestWithParam<ShownAgainRow> {};

TEST_P(ShownAgainTest, TheWindowKeepsItsNativeWindow)
{
    // Counts how often the watched window gets a new native handle. It is declared before the
    // form, so it outlives the window it watches.
    class WindowChanges : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* Event) override
        {
            Count += Event->type() == QEvent::WinIdChange;
            // Returning false lets every event through, so the watching does not change what the
            // window does.
            return false;
        }
        int Count = 0;
    } changes;
    TForm form(nullptr);
    form.SetBorderStyle(GetParam().BorderStyle);
    form.SetFormStyle(GetParam().FormStyle);
    form.Show();
    QApplication::processEvents();
    // Installed after the first showing, whose creation of the native window is rightly a change
    // and must not be counted.
    form.Window()->installEventFilter(&changes);
    form.Hide();
    // The loop runs between hiding and showing, so that the hiding is complete and not merely
    // cancelled by the next call.
    QApplication::processEvents();
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(changes.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, ShownAgainTest,
    ::testing::Values(ShownAgainRow{"Sizeable", bsSizeable, fsNormal}, ShownAgainRow{"Single", bsSingle, fsNormal},
        ShownAgainRow{"Dialog", bsDialog, fsNormal}, ShownAgainRow{"None", bsNone, fsNormal},
        ShownAgainRow{"ToolWindow", bsToolWindow, fsNormal},
        ShownAgainRow{"SizeableToolWindowOnTop", bsSizeToolWin, fsStayOnTop}),
    RowName());

// Takes the window system's activation for itself, as a popup window does.
class TSelfActivatingForm : public TForm {
public:
    using TForm::TForm;
    QList<WPARAM> WindowActivations;

protected:
    void WndProc(TMessage& Message) override
    {
        // The base class does not see these messages. If the form still raises OnActivate, the
        // event must have come by another way than the window's own activation.
        if (Message.Msg == WM_ACTIVATE)
            WindowActivations << Message.WParam;
        else
            TForm::WndProc(Message);
    }
};

TEST(ActivationTest, FormsHearOfTheApplicationsActivationApartFromTheWindowSystems)
{
    TForm first(nullptr);
    TSelfActivatingForm second(nullptr);
    QStringList events;
    // The returned handler keeps the list by reference and the text by value, since the parameter
    // itself is gone once the lambda has returned.
    auto log = [&](const char* what) { return [&events, what](TObject* sender) { events << static_cast<TForm*>(sender)->Name() + what; }; };
    first.SetName("First");
    second.SetName("Second");
    // The casts give the braced list one element type; the two forms are of different classes.
    for (TForm* form : {static_cast<TForm*>(&first), static_cast<TForm*>(&second)}) {
        form->SetOnActivate(log(" activate"));
        form->SetOnDeactivate(log(" deactivate"));
    }
    first.Show();
    QApplication::processEvents();
    second.Show();
    QApplication::processEvents();
    first.SetFocus();
    QApplication::processEvents();
    // Showing the second form deactivates the first before the second is activated, and the focus
    // call reverses it in the same order, so each deactivation precedes the matching activation.
    EXPECT_EQ(events, (QStringList{"First activate", "First deactivate", "Second activate", "Second deactivate",
                                   "First activate"}));
    // The second form was activated and deactivated once each by the window system and kept both
    // messages to itself, yet its events are in the list above.
    EXPECT_EQ(second.WindowActivations, (QList<WPARAM>{WA_ACTIVE, WA_INACTIVE}));
    EXPECT_EQ(Screen->ActiveForm(), &first);
}

QStringList BarCaptions(const TForm& Form)
{
    QStringList shown;
    const QMenuBar* bar = Form.Window()->menuBar();
    // Asks whether the bar would show if the window did, so a form that is not on screen gives the
    // same answer. A hidden bar yields an empty list even if it still has actions.
    if (bar->isVisibleTo(Form.Window()))
        for (const QAction* a : bar->actions())
            shown << a->text();
    return shown;
}

TEST(MenuTest, AFormShowsOneMenuAtATimeInItsOwnBar)
{
    TForm form(nullptr);
    auto menu = [&](const char* caption) {
        auto* m = new TMainMenu(&form);
        auto* item = new TMenuItem(&form);
        item->SetCaption(QString::fromLatin1(caption));
        m->Items()->Add(item);
        return m;
    };
    TMainMenu* a = menu("&A");
    TMainMenu* b = menu("&B");
    // Measured before any menu is set, as the height to compare with: the bar takes its room from
    // the client area.
    const int clientWithout = form.ClientHeight();
    // Setting the first menu again after the second shows that a replaced menu leaves the bar and
    // can come back without its items appearing twice.
    for (TMainMenu* m : {a, b, a})
        form.SetMenu(m);
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(BarCaptions(form), QStringList{"&A"});
    EXPECT_LT(form.ClientHeight(), clientWithout);
    // The menu is deleted while the form still shows it, so the form has to clear both its bar and
    // its pointer by itself.
    delete a;
    EXPECT_EQ(BarCaptions(form), QStringList{});
    EXPECT_EQ(form.Menu(), nullptr);
    form.SetMenu(b);
    EXPECT_EQ(BarCaptions(form), QStringList{"&B"});
}

TEST(MenuTest, ItemsInsertAtAPositionAndKeepTheirOwnCheckMark)
{
    TComponent owner(nullptr);
    TMainMenu menu(&owner);
    auto item = [&](const char* caption) {
        auto* i = new TMenuItem(&owner);
        i->SetCaption(QString::fromLatin1(caption));
        return i;
    };
    menu.Items()->Add(item("&File"));
    QMenuBar bar;
    // The menu is put into the bar with one item in it, so the two that follow must reach a bar
    // that is already showing the menu.
    menu.ShowIn(&bar);
    menu.Items()->Add(item("&Help"));
    TMenuItem* settings = item("&Settings");
    // Position 1 is between the two items present, which an item merely appended to the bar would
    // miss.
    menu.Items()->Insert(1, settings);
    QStringList shown;
    for (QAction* a : bar.actions())
        shown << a->text();
    EXPECT_EQ(shown, (QStringList{"&File", "&Settings", "&Help"}));
    int clicks = 0;
    settings->SetOnClick([&](TObject*) { ++clicks; });
    // Triggers the Qt action as a click in the bar would. The item's handler runs, and its check
    // mark stays as it was.
    settings->Action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(settings->Checked());
    EXPECT_FALSE(settings->Action()->isChecked());
    settings->SetChecked(true);
    settings->Action()->trigger(); // Qt would untick it; the item decides
    EXPECT_TRUE(settings->Action()->isChecked());
}

// The style would draw a dividing line's caption beside it, as a section's title.
TEST(MenuTest, ADividingLineShowsNoCaption)
{
    TComponent owner(nullptr);
    TMainMenu menu(&owner);
    auto item = [&](TMenuItem* Parent, const char* Caption) {
        auto* i = new TMenuItem(&owner);
        i->SetCaption(QString::fromLatin1(Caption));
        // The top item is made without a parent here and joins the menu itself later, with its
        // children already in place.
        if (Parent)
            Parent->Add(i);
        return i;
    };
    TMenuItem* file = item(nullptr, "&File");
    item(file, "&Print");
    TMenuItem* line = item(file, "-");
    item(file, "&Exit");
    menu.Items()->Add(file);
    QMenuBar bar;
    menu.ShowIn(&bar);
    QMenu* shown = file->Action()->menu();
    ASSERT_TRUE(shown);
    // The menu is not opened; sizing it lays out its rows, so that the dividing line's geometry
    // can be asked for.
    shown->adjustSize();
    const QRect row = shown->actionGeometry(line->Action());
    const QImage image = shown->grab(row).toImage();
    // Counts pixels darker than middle grey. Text would be dark enough to count, while a light
    // line on a light ground does not.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0);
}

TEST(FocusTest, OnEnterRunsWhenFocusComesIntoAPanelFromOutside)
{
    TForm form(nullptr);
    auto* panel = new TCustomPanel(&form);
    auto* inner1 = new TCustomPanel(&form);
    auto* inner2 = new TCustomPanel(&form);
    auto* outside = new TCustomPanel(&form);
    panel->SetParent(&form);
    inner1->SetParent(panel);
    inner2->SetParent(panel);
    outside->SetParent(&form);
    // Counted on the outer panel, whose two inner ones take the focus in its place.
    int entries = 0, exits = 0;
    panel->SetOnEnter([&](TObject*) { ++entries; });
    panel->SetOnExit([&](TObject*) { ++exits; });
    form.Show();
    QApplication::processEvents();
    // The first inner panel brings the focus in, and the second changes nothing because it stays
    // inside. The outside panel is one exit, and coming back is the second entry.
    for (TWinControl* target : {inner1, inner2, outside, inner2}) {
        target->SetFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.ActiveControl(), inner2);
}

struct MouseShift {
    const char* Name;
    QEvent::Type Type;
    Qt::MouseButton Button;
    // The buttons down after the event: a press includes its own button, a release does not.
    Qt::MouseButtons Held;
    Qt::KeyboardModifiers Keys;
    TShiftState Expected;
};

void PrintTo(const MouseShift& m, std::ostream* os) { *os << m.Name; }

class MouseShiftTest : public ::testing::TestWithParam<MouseShift> {};

TEST_P(MouseShiftTest, MouseEventsCarryTheKeysAndButtonsHeld)
{
    const MouseShift m = GetParam();
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 40, 40);
    // An optional tells a handler that did not run from one that was given an empty state, which
    // is just what the last row expects.
    std::optional<TShiftState> seen;
    panel.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState Shift, int, int) { seen = Shift; });
    panel.SetOnMouseUp([&](TObject*, TMouseButton, TShiftState Shift, int, int) { seen = Shift; });
    panel.SetOnMouseMove([&](TObject*, TShiftState Shift, int, int) { seen = Shift; });
    const QPointF at(5, 5);
    QMouseEvent event(m.Type, at, panel.Peer()->mapToGlobal(at), m.Button, m.Held, m.Keys);
    QApplication::sendEvent(panel.Peer(), &event);
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, m.Expected);
}

// A press holds the button it presses; a release no longer holds it.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseShiftTest,
    ::testing::Values(MouseShift{"PressWithShiftAndCtrl", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                                 Qt::ShiftModifier | Qt::ControlModifier, TShiftState(ssShift) | ssCtrl | ssLeft},
                      MouseShift{"ReleaseWithAlt", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                                 Qt::AltModifier, TShiftState(ssAlt)},
                      MouseShift{"MoveWithRightAndMiddleHeld", QEvent::MouseMove, Qt::NoButton,
                                 Qt::RightButton | Qt::MiddleButton, Qt::NoModifier, TShiftState(ssRight) | ssMiddle},
                      MouseShift{"MoveWithNothingHeld", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                                 TShiftState()}),
    RowName());

TEST(ExceptionReportTest, GuardedReportsTheMessageInAnErrorBox)
{
    // Takes the boxes and keeps them in a list, so that nothing waits for a user and the text and
    // flags can be read.
    TestMessageBoxes boxes;
    Guarded([] { throw EConvertError(QStringLiteral("'$G' is not a valid integer value")); });
    // A thrown int carries no message and is no std::exception, so this reaches the handling for
    // everything else. Neither exception may leave Guarded, or the test would end here.
    Guarded([] { throw 42; });
    // Asserted because the entries are indexed below.
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown[0].Text, "'$G' is not a valid integer value");
    EXPECT_EQ(boxes.Shown[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(boxes.Shown[1].Text.isEmpty());
}

struct EntryFault {
    const char* Name;
    // Stands in for the step that builds the program's forms; each row throws from it.
    std::function<void()> CreateForms;
    const char* Report;
};

void PrintTo(const EntryFault& f, std::ostream* os) { *os << f.Name; }

class ProgramEntryTest : public ::testing::TestWithParam<EntryFault> {};

TEST_P(ProgramEntryTest, ReportsAFailureOfAnyTypeAndEndsWithOne)
{
    TestMessageBoxes boxes;
    // The exception has to end inside Execute, which turns it into the exit code 1.
    EXPECT_EQ(Application->Execute(GetParam().CreateForms), 1);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QString::fromLatin1(GetParam().Report));
    EXPECT_EQ(boxes.Shown[0].Flags, MB_OK | MB_ICONERROR);
}

// The first two rows are reported with the text they carry, one from the program's own class and
// one from the standard library. The thrown int has no text, so a fixed sentence takes its place.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramEntryTest,
    ::testing::Values(EntryFault{"Ours", [] { throw ELayoutError(QStringLiteral("MainForm.xml:3: bad")); },
                                 "MainForm.xml:3: bad"},
                      EntryFault{"Standard", [] { throw std::out_of_range("vector index"); }, "vector index"},
                      EntryFault{"Other", [] { throw 42; }, "An unknown error occurred."}),
    RowName());

} // namespace
