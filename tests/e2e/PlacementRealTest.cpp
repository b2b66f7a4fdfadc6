// Runs the real Settings program once under the session's window manager, on
// its screen, and measures every window by the window manager's own frame:
// the help window centred on the main window, the four popups where their
// panels lay and kept whole on what the window manager leaves free, each
// popup's client wide enough for its buttons; and what each window is to the
// window manager: a popup has no minimise or maximise, comes back after the
// window manager minimised it with the main window, and from its menu entry;
// with the support window it stays out of the taskbar as the main window's
// own, the support window below the menu bar. With two monitors
// (X_MONITORS=2) the program starts on the second, where the pointer is, and
// every window must open and stay there.

#include "RealSession.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct PopupPlace {
    const char* Title;
    // The panel's place on the main window less the photograph's laid-out
    // place (150, 42).
    QPoint FromPhoto;
    int PanelWidth;
};

// In the order of the "&Settings" menu, which Next walks.
const PopupPlace Popups[] = {
    {"Base Address", {-96, 110}, 161},
    {"IRQ Level", {-134, 369}, 256},
    {"Interrupt Enabling", {231, 100}, 204},
    {"Slot 8/Wait State", {304, 405}, 328},
};

const QString HelpTitle = QStringLiteral("Instructions for Settings utility");

// The monitor the program starts on: the last of the session's.
QRect Monitor()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList size = env.value(QStringLiteral("X_SCREEN"), QStringLiteral("1280x1024")).split(u'x');
    const int monitors = env.value(QStringLiteral("X_MONITORS"), QStringLiteral("1")).toInt();
    const QSize screen(size.value(0).toInt(), size.value(1).toInt());
    return {QPoint(screen.width() * (monitors - 1), 0), screen};
}

// What the window manager leaves to windows on the monitor: the monitor
// less its taskbar.
QRect WorkArea(const QRect& Monitor) { return Monitor.intersected(::WorkArea()); }

QString Property(const QString& Window, const char* Name)
{
    QString value;
    RunTool("xprop", {"-id", Window, QString::fromLatin1(Name)}, &value);
    return value;
}

// The window this one belongs to, as the window manager reads it, in
// xdotool's decimal form.
QString TransientFor(const QString& Window)
{
    const auto match = QRegularExpression(R"(window id # (0x[0-9a-f]+))").match(Property(Window, "WM_TRANSIENT_FOR"));
    return match.hasMatch() ? QString::number(match.captured(1).toUInt(nullptr, 16)) : QString();
}

// Whether a menu of the program's is open: a window of its own that the
// window manager does not manage (Qt gives a menu opened again a new window
// typed as a normal one, so the type does not tell).
bool MenuOpen()
{
    QString windows;
    RunTool("xdotool", {"search", "--onlyvisible", "--class", "^Settings$"}, &windows);
    const QStringList ids = windows.split(u'\n', Qt::SkipEmptyParts);
    return std::any_of(ids.begin(), ids.end(), [](const QString& id) {
        QString info;
        RunTool("xwininfo", {"-id", id}, &info);
        return info.contains(QStringLiteral("Override Redirect State: yes"));
    });
}

// Shown to the user: mapped, and neither minimised nor withdrawn by the
// window manager, which may keep a minimised window mapped (mutter does).
bool OnScreen(const QString& Window)
{
    QString info;
    RunTool("xwininfo", {"-id", Window}, &info);
    return info.contains(QStringLiteral("IsViewable"))
        && Property(Window, "WM_STATE").contains(QStringLiteral("window state: Normal"));
}

// Where a window of Outer's size stands kept on the monitor, each axis once.
QPoint KeptOn(const QRect& Monitor, QPoint At, QSize Outer)
{
    auto axis = [](int at, int size, int start, int length) {
        return at < start ? start : std::min(at, start + length - size);
    };
    return {axis(At.x(), Outer.width(), Monitor.left(), Monitor.width()),
            axis(At.y(), Outer.height(), Monitor.top(), Monitor.height())};
}

class PlacementRealTest : public ::testing::Test {
protected:
    void TearDown() override { Stop(App); }

    QString Shot(const QString& Name) const
    {
        const QString wm = QProcessEnvironment::systemEnvironment().value(QStringLiteral("X_WM"), QStringLiteral("openbox"));
        return QStringLiteral(SETTINGS_SHOT_DIR "/placement-%1-%2x%3-%4.png")
            .arg(wm)
            .arg(Monitor().x() + Monitor().width())
            .arg(Monitor().height())
            .arg(Name);
    }

    // Opens an entry of a main-menu item by keyboard: the item's menu opens
    // on its first entry, Down steps on. False when the menu did not open.
    bool MenuEntry(const QString& Main, const char* MenuKey, int Down)
    {
        RunTool("xdotool", {"windowactivate", "--sync", Main});
        RunTool("xdotool", {"key", QString::fromLatin1(MenuKey)});
        if (!PollUntil(10000, MenuOpen))
            return false;
        for (int i = 0; i < Down; ++i)
            RunTool("xdotool", {"key", "Down"});
        RunTool("xdotool", {"key", "Return"});
        return true;
    }

    QProcess App;
};

TEST_F(PlacementRealTest, WindowsStandByTheirOuterBoxOnTheMainWindowsScreen)
{
    const QRect monitor = Monitor();
    // The pointer on the monitor's corner, away from the circles.
    MovePointer(monitor.topLeft() + QPoint(1, 1));
    App.setProcessChannelMode(QProcess::ForwardedChannels);
    App.start(QStringLiteral(SETTINGS_EXE), {});
    ASSERT_TRUE(App.waitForStarted(10000));
    ASSERT_TRUE(BecomesShown(HelpTitle)) << "the help window never came up";
    const std::optional<WindowPlace> main = SettledPlace(QStringLiteral("Setup"));
    const std::optional<WindowPlace> help = SettledPlace(HelpTitle);
    ASSERT_TRUE(main && help);
    Screenshot(Shot("help"));
    std::printf("main %d,%d %dx%d; help %d,%d %dx%d\n", main->Outer.x(), main->Outer.y(), main->Outer.width(),
                main->Outer.height(), help->Outer.x(), help->Outer.y(), help->Outer.width(), help->Outer.height());
    EXPECT_TRUE(monitor.contains(main->Client)) << "the main window is not on its monitor";
    EXPECT_EQ(help->Outer.topLeft(), main->Outer.topLeft() + QPoint((main->Outer.width() - help->Outer.width()) / 2,
                                                                   (main->Outer.height() - help->Outer.height()) / 2));
    const QString mainWindow = VisibleWindows(TitlePattern(QStringLiteral("Setup"))).front();
    const QString helpWindow = VisibleWindows(TitlePattern(HelpTitle)).front();
    EXPECT_EQ(TransientFor(helpWindow), mainWindow);

    // Start opens the first popup pinned; Next walks the four.
    RunTool("xdotool", {"windowactivate", "--sync", helpWindow});
    RunTool("xdotool", {"key", "Return"});
    // The photograph's top-left corner on the main window, centred on its outer size.
    const QPoint photo = monitor.topLeft()
        + QPoint((main->Outer.width() - 600) / 2, (main->Outer.height() - 532) / 2);
    for (const PopupPlace& popup : Popups) {
        const QString title = QString::fromLatin1(popup.Title);
        ASSERT_TRUE(BecomesShown(title)) << title.toStdString() << " did not open";
        const std::optional<WindowPlace> place = SettledPlace(title);
        ASSERT_TRUE(place);
        // The first shows its buttons, the last the bottom edge.
        if (&popup == &Popups[0] || &popup == &Popups[3])
            Screenshot(Shot(title.left(4)));
        std::printf("%s %d,%d %dx%d (client %dx%d)\n", popup.Title, place->Outer.x(), place->Outer.y(),
                    place->Outer.width(), place->Outer.height(), place->Client.width(), place->Client.height());
        const int frameWidth = place->Outer.width() - place->Client.width();
        EXPECT_EQ(place->Outer.width(), std::max({194, popup.PanelWidth + frameWidth, 188 + frameWidth}))
            << popup.Title;
        EXPECT_EQ(place->Outer.topLeft(), KeptOn(WorkArea(monitor), photo + popup.FromPhoto, place->Outer.size()))
            << popup.Title;
        EXPECT_TRUE(WorkArea(monitor).contains(place->Outer)) << popup.Title << " is not whole on its monitor";
        // The Next button, centred in the row above the status strip.
        ClickAt({place->Client.center().x(), place->Client.bottom() - 31});
    }

    // Round again at the first popup: a utility window of the main window's.
    const QString base = QString::fromLatin1(Popups[0].Title);
    ASSERT_TRUE(BecomesShown(base));
    const QString popup = VisibleWindows(TitlePattern(base)).front();
    EXPECT_EQ(TransientFor(popup), mainWindow);
    EXPECT_TRUE(Property(popup, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    // A utility window: mutter draws no frame around a toolbar, KWin no
    // close box. Openbox takes minimise and maximise from a toolbar alone.
    const QString wm =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("X_WM"), QStringLiteral("openbox"));
    const QString type = Property(popup, "_NET_WM_WINDOW_TYPE").trimmed();
    const QString expectedType = wm == QStringLiteral("openbox") ? QStringLiteral("= _NET_WM_WINDOW_TYPE_TOOLBAR")
                                                                  : QStringLiteral("= _NET_WM_WINDOW_TYPE_UTILITY");
    EXPECT_TRUE(type.endsWith(expectedType)) << type.toStdString();
    // Closed, and neither minimised nor maximised; KWin offers maximise
    // whatever the program asks.
    // What the window manager allows, once it says the same twice running:
    // it may still be taking the window on when the window shows.
    QString actions, last;
    PollUntil(5000, [&] {
        last = std::exchange(actions, Property(popup, "_NET_WM_ALLOWED_ACTIONS"));
        return actions == last;
    });
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("MINIMIZE"))) << actions.toStdString();
    if (!wm.startsWith(QStringLiteral("kwin"))) {
        EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
    }

    // Minimised by the window manager with the main window, the pinned
    // popup leaves the screen and comes back with it; its checked menu entry
    // closes it, and the entry once more brings it back.
    RunTool("xdotool", {"windowminimize", mainWindow});
    ASSERT_TRUE(PollUntil(10000, [&] { return !OnScreen(mainWindow) && !OnScreen(popup); }))
        << "the window manager did not minimise the main window with its popup";
    RunTool("xdotool", {"windowactivate", "--sync", mainWindow});
    EXPECT_TRUE(PollUntil(10000, [&] { return OnScreen(popup); })) << "the popup did not come back";
    ASSERT_TRUE(MenuEntry(mainWindow, "alt+s", 0)) << "the menu did not open";
    ASSERT_TRUE(PollUntil(10000, [&] { return !OnScreen(popup); })) << "the checked entry did not close the popup";
    ASSERT_TRUE(MenuEntry(mainWindow, "alt+s", 0)) << "the menu did not open";
    EXPECT_TRUE(PollUntil(10000, [&] { return OnScreen(popup); })) << "the menu entry did not bring the popup back";

    // The support window, placed by the window manager, lands below the
    // main window's menu bar, on its monitor.
    ASSERT_TRUE(MenuEntry(mainWindow, "alt+h", 1)) << "the menu did not open";
    const QString techTitle = QStringLiteral("Technical Support");
    ASSERT_TRUE(BecomesShown(techTitle));
    const std::optional<WindowPlace> tech = SettledPlace(techTitle);
    ASSERT_TRUE(tech);
    Screenshot(Shot("support"));
    std::printf("support %d,%d %dx%d\n", tech->Outer.x(), tech->Outer.y(), tech->Outer.width(), tech->Outer.height());
    const QString techWindow = VisibleWindows(TitlePattern(techTitle)).front();
    EXPECT_EQ(TransientFor(techWindow), mainWindow);
    EXPECT_TRUE(Property(techWindow, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_TRUE(monitor.contains(tech->Outer));
    // The menu bar fills the client area's top above the photograph's band.
    EXPECT_GE(tech->Outer.top(), main->Client.top() + 20);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
