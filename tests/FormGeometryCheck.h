#pragma once
// The checks of a form geometry case, shared by the offscreen and the
// real-window suites.

#include "FormGeometryCases.h"

#include <gtest/gtest.h>

// A window manager may still be settling where it puts the frame of a window
// the program placed, so the asked position is checked only where
// WindowManaged is false; the form's bounds always match the window's.
inline void CheckFormGeometry(const FormGeometryCase& Case, bool WindowManaged)
{
    TForm form(nullptr);
    Case.Prepare(form);
    ShowAndSettle(form);
    const QMainWindow* window = form.Window();
    const QSize client = window->centralWidget()->size();
    const QSize outer = window->geometry().marginsAdded(window->windowHandle()->frameMargins()).size();
    if (Case.Client.width() > 0) {
        EXPECT_EQ(client.width(), Case.Client.width());
        EXPECT_EQ(form.ClientWidth(), Case.Client.width());
    }
    if (Case.Client.height() > 0) {
        EXPECT_EQ(client.height(), Case.Client.height());
        EXPECT_EQ(form.ClientHeight(), Case.Client.height());
    }
    if (Case.OuterWidth > 0) {
        EXPECT_EQ(outer.width(), Case.OuterWidth);
    }
    const QRect frame = window->geometry().marginsAdded(window->windowHandle()->frameMargins());
    EXPECT_EQ(form.BoundsRect(), (TRect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}));
    if (!WindowManaged) {
        EXPECT_EQ(frame.topLeft(), QPoint(40, 60));
    }
    for (int i = 0; i < form.ControlCount(); ++i)
        EXPECT_GE(std::min(form.Controls(i)->Left(), form.Controls(i)->Top()), 0);
    if (Case.MinimumIsFirstSize) {
        form.SetBounds(form.Left(), form.Top(), 50, 50);
        EXPECT_EQ(form.Width(), outer.width());
        EXPECT_EQ(form.Height(), outer.height());
        EXPECT_EQ(window->minimumSize() + (outer - window->size()), outer);
    }
}

inline QRect FrameOf(const TForm& Form)
{
    const QMainWindow* window = Form.Window();
    return window->geometry().marginsAdded(window->windowHandle()->frameMargins());
}

// The window stands where the case says once shown again, and the form's
// bounds are the window's.
inline void CheckFormPlacement(const FormPlacementCase& Case)
{
    TForm form(nullptr);
    // A tool window offers no maximise.
    form.SetBorderStyle(Case.State == wsMaximized ? bsSizeable : bsSizeToolWin);
    form.SetPosition(Case.Position);
    form.SetBounds(40, 60, 240, 160);
    form.SetWindowState(Case.State);
    form.Show();
    Settle(form);
    if (Case.WhileShown) {
        Case.WhileShown(form);
        Settle(form);
    }
    const QRect first = FrameOf(form);
    form.Hide();
    QApplication::processEvents();
    if (Case.WhileHidden)
        Case.WhileHidden(form);
    form.Show();
    Settle(form);
    // The window manager's word on the state of the window it last unmapped
    // may still arrive after the show.
    const bool maximised = Case.State == wsMaximized;
    for (QDeadlineTimer limit(2000); form.Window()->isMaximized() != maximised && !limit.hasExpired();)
        Settle(form);
    const QRect again = FrameOf(form);
    EXPECT_EQ(again.topLeft(), Case.Frame.value_or(first.topLeft()));
    EXPECT_EQ(again.size(), first.size());
    EXPECT_EQ(form.BoundsRect(), (TRect{again.left(), again.top(), again.right() + 1, again.bottom() + 1}));
    EXPECT_EQ(form.Window()->isMaximized(), maximised);
}
