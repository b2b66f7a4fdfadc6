#pragma once
// Sizes given to a form before its first show, and what the shown window
// must measure: the same table runs offscreen and under a real window manager.

#include "Form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QThread>
#include <QWindow>
#include <functional>
#include <optional>
#include <ostream>

struct FormGeometryCase {
    const char* Name;
    std::function<void(TForm&)> Prepare;
    QSize Client;  // the client area the window must show
    int OuterWidth; // 0: whatever the frame makes it
    bool MinimumIsFirstSize; // the window cannot be made smaller than it first was
};

inline std::ostream& operator<<(std::ostream& out, const FormGeometryCase& c) { return out << c.Name; }

inline const FormGeometryCase FormGeometryCases[] = {
    {"HelpWindow",
     [](TForm& f) {
         f.SetClientWidth(305);
         f.SetClientHeight(138);
     },
     {305, 138}, 0, false},
    {"PopupRaisedToItsMinimumWidth",
     [](TForm& f) {
         f.SetBorderStyle(bsSizeToolWin);
         f.SetFormStyle(fsStayOnTop);
         f.SetClientWidth(161);
         f.SetClientHeight(225);
         f.SetWidth(std::max(194, f.Width()));
         f.SetHeight(std::max(122, f.Height()));
         f.Constraints()->SetMinWidth(f.Width());
         f.Constraints()->SetMinHeight(f.Height());
     },
     {0, 225}, 194, true},
    {"HeldBetweenLimitsOfItsClientSize",
     [](TForm& f) {
         f.SetClientWidth(305);
         f.SetClientHeight(138);
         f.Constraints()->SetMinWidth(f.Width());
         f.Constraints()->SetMaxWidth(f.Width());
         f.Constraints()->SetMaxHeight(f.Height());
     },
     {305, 138}, 0, false},
    {"FittedToItsControls",
     [](TForm& f) {
         auto* panel = new TCustomPanel(&f);
         panel->SetParent(&f);
         panel->SetBounds(8, 8, 194, 217);
         f.SetAutoSize(true);
         f.SetAutoSize(false);
         f.SetClientHeight(f.ClientHeight() + 8);
     },
     {194, 225}, 0, false},
};

// Where a form's window stands after it was shown, hidden and shown again:
// it keeps its place, or takes the one it was given meanwhile, whoever placed
// it first; a maximised window stays maximised.
struct FormPlacementCase {
    const char* Name;
    TPosition Position;
    TWindowState State;
    std::function<void(TForm&)> WhileShown, WhileHidden;
    std::optional<QPoint> Frame; // none: where it stood at first
};

inline std::ostream& operator<<(std::ostream& out, const FormPlacementCase& c) { return out << c.Name; }

inline void MoveTo(TForm& Form, int Left, int Top) { Form.SetBounds(Left, Top, Form.Width(), Form.Height()); }

inline const FormPlacementCase FormPlacementCases[] = {
    {"PlacedShownAgain", poDesigned, wsNormal, nullptr, nullptr, std::nullopt},
    {"PlacedMovedWhileHidden", poDesigned, wsNormal, nullptr, [](TForm& f) { MoveTo(f, 300, 200); }, QPoint(300, 200)},
    {"PlacedMovedWhileShown", poDesigned, wsNormal, [](TForm& f) { MoveTo(f, 250, 150); }, nullptr, QPoint(250, 150)},
    {"WindowManagersShownAgain", poDefaultPosOnly, wsNormal, nullptr, nullptr, std::nullopt},
    {"WindowManagersMovedWhileHidden", poDefaultPosOnly, wsNormal, nullptr, [](TForm& f) { MoveTo(f, 300, 200); },
     QPoint(300, 200)},
    {"MaximisedShownAgain", poScreenCenter, wsMaximized, nullptr, nullptr, std::nullopt},
    // As Qt tells the window manager's withdrawal of the hidden window.
    {"MaximisedWithdrawn", poScreenCenter, wsMaximized, nullptr,
     [](TForm& f) { f.Window()->setWindowState(Qt::WindowNoState); }, std::nullopt},
};

// Waits until the window system has framed the form's window and the sizes
// and place have settled where the form's bounds say: a window manager may
// frame the window before it carries out the move into its place.
inline void Settle(TForm& Form)
{
    const QMainWindow* window = Form.Window();
    QRect last;
    int stable = 0;
    const QDeadlineTimer deadline(5000);
    while (stable < 5 && !deadline.hasExpired()) {
        QApplication::processEvents();
        QThread::msleep(20);
        const QRect now = window->geometry().marginsAdded(window->windowHandle()->frameMargins());
        const bool framed = now.width() > window->width() || now.height() > window->height();
        const bool placed = now == QRect(Form.Left(), Form.Top(), Form.Width(), Form.Height());
        stable = framed && placed && now == last ? stable + 1 : 0;
        last = now;
    }
}

// Shows the form where a test can see it and lets it settle.
inline void ShowAndSettle(TForm& Form)
{
    Form.SetPosition(poDesigned);
    Form.SetBounds(40, 60, Form.Width(), Form.Height());
    Form.Show();
    Settle(Form);
}
