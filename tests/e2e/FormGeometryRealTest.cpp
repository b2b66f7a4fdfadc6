// The form geometry table under a real window manager, whose frames differ
// from the offscreen platform's and arrive only after the window is mapped.

#include "Application.h"
#include "FormGeometryCheck.h"
#include "RealSession.h"
#include "RowNames.h"
#include "WindowSystem.h"

#include <xcb/xcb.h>

namespace {

// The window manager's own word on the window, not Qt's echo of what the
// program asked: WM_STATE says Iconic while it is minimised, mapped or not
// (mutter keeps it mapped, so Qt still finds it exposed).
bool HeldMinimised(const QWindow* Window)
{
    QString state;
    RunTool("xprop", {"-id", QString::number(Window->winId()), "WM_STATE"}, &state);
    return state.contains(QStringLiteral("Iconic"));
}

// Every box a window's frame had on the screen, in order: heard on a
// connection of its own from before the window is shown, from the frame's
// map on. A frame is a child of the root window, as all boxes heard here
// are; the frame's own are told apart once it is known. Boxes of a pixel are
// frames not yet sized (KWin maps them so).
class ShownFrameBoxes {
public:
    ShownFrameBoxes()
        : FConnection(xcb_connect(nullptr, nullptr))
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, Root(), XCB_CW_EVENT_MASK, &mask);
        free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }
    ~ShownFrameBoxes() { xcb_disconnect(FConnection); }

    std::vector<QRect> Of(const QWindow* Window)
    {
        const xcb_window_t frame = TopLevelAncestor(xcb_window_t(Window->winId()));
        std::vector<QRect> boxes;
        QRect box;
        bool mapped = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY:
                if (const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event); create->window == frame)
                    box = QRect(create->x, create->y, create->width, create->height);
                break;
            case XCB_CONFIGURE_NOTIFY:
                if (const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                    configure->window == frame) {
                    box = QRect(configure->x, configure->y, configure->width, configure->height);
                    if (mapped && box.width() > 1 && box.height() > 1)
                        boxes.push_back(box);
                }
                break;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<xcb_map_notify_event_t*>(event)->window == frame) {
                    mapped = true;
                    if (box.width() > 1 && box.height() > 1)
                        boxes.push_back(box);
                }
                break;
            default:
                break;
            }
            free(event);
        }
        return boxes;
    }

private:
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root; }

    xcb_window_t TopLevelAncestor(xcb_window_t Window) const
    {
        for (;;) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Window), nullptr);
            if (!tree)
                return XCB_NONE;
            const xcb_window_t parent = tree->parent;
            free(tree);
            if (parent == Root())
                return Window;
            Window = parent;
        }
    }

    xcb_connection_t* FConnection;
};

class FormGeometryRealTest : public ::testing::TestWithParam<FormGeometryCase> {};

TEST_P(FormGeometryRealTest, SizesSetBeforeTheFirstShowHoldOnceFramed) { CheckFormGeometry(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometryRealTest, ::testing::ValuesIn(FormGeometryCases),
                         RowName());

class FormPlacementRealTest : public ::testing::TestWithParam<FormPlacementCase> {};

TEST_P(FormPlacementRealTest, AWindowShownAgainStandsWhereItStoodOrWasMoved) { CheckFormPlacement(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, FormPlacementRealTest, ::testing::ValuesIn(FormPlacementCases), RowName());

// A window the window manager places, shown at once and only then fitted
// to its controls, as the installed-cards window is: the window manager's
// place holds, its frame all on the screen.
TEST(WindowManagerPlacementRealTest, AWindowFittedRightAfterItsShowKeepsItsFrameOnTheScreen)
{
    TForm form(nullptr);
    form.SetFormStyle(fsStayOnTop);
    form.Show();
    form.SetClientWidth(305);
    form.SetClientHeight(122);
    Settle(form);
    const QRect frame = FrameOf(form);
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(305, 122));
    EXPECT_EQ(form.BoundsRect(), (TRect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}));
}

// The frame goes where the program placed the window as the window is
// mapped, and again when it is shown again, even where the window manager
// keeps the frame it will draw to itself until then (KWin): never first a
// title bar off its place, moved once framed, which would have a pointer
// resting beside the window leave the window below. The frame's X window may
// reach past what it draws (mutter's invisible borders), so its settled box
// is the place; mutter maps its frame on the window's own box first and
// settles its title bar's height after, boxes of other sizes. Shown again,
// the window is framed where it stood.
TEST(WindowManagerPlacementRealTest, AWindowPlacedByTheProgramIsFramedInItsPlaceFromTheStart)
{
    ShownFrameBoxes frameBoxes;
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    // Shown again before the window manager has let go of it, a window may
    // keep its frame as it stood, mapped all along: no box to look at.
    auto expectFramedInPlace = [&](const char* Show, bool NewFrame) {
        const std::vector<QRect> boxes = frameBoxes.Of(form.Window()->windowHandle());
        if (boxes.empty()) {
            EXPECT_FALSE(NewFrame) << Show << ": no frame seen";
            return;
        }
        const QRect place = boxes.back();
        for (const QRect& box : boxes) {
            if (box.size() == place.size()) {
                EXPECT_EQ(box.topLeft(), place.topLeft()) << Show << ": the frame stood at " << box.x() << "," << box.y();
            }
        }
    };
    ShowAndSettle(form);
    expectFramedInPlace("first show", true);
    form.Hide();
    QApplication::processEvents();
    form.Show();
    Settle(form);
    expectFramedInPlace("shown again", false);
}

// Minimised by the window manager, a form shown again comes back where it
// stood.
TEST(WindowManagerPlacementRealTest, AFormShownWhileMinimisedComesBack)
{
    TForm form(nullptr);
    ShowAndSettle(form);
    const QRect first = FrameOf(form);
    form.Window()->showMinimized();
    const QWindow* window = form.Window()->windowHandle();
    ASSERT_TRUE(PollUntil(5000, [&] {
        QApplication::processEvents();
        return HeldMinimised(window) && form.WindowState() == wsMinimized;
    })) << "the window manager did not minimise the window";
    form.Show();
    EXPECT_TRUE(PollUntil(5000, [&] {
        QApplication::processEvents();
        return !HeldMinimised(window);
    })) << "the window stayed minimised";
    Settle(form);
    EXPECT_TRUE(window->isExposed());
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_EQ(FrameOf(form), first);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AskForX11(argc, argv);
    QApplication application(argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
