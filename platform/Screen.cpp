#include "Screen.h"

#include "Application.h"
#include "Form.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {

TScreen TheScreen;
TMouse TheMouse;

// The monitor the program works on: the one holding its main window, or,
// before that is shown, the one holding the pointer, where the person is
// (window managers open new windows there). With one monitor, the screen.
const QScreen* WorkingMonitor()
{
    if (const TForm* main = Application->MainForm(); main && main->Window()->isVisible())
        if (const QScreen* screen = main->Window()->screen())
            return screen;
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect ScreenGeometry()
{
    const QScreen* screen = WorkingMonitor();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

TScreen* Screen = &TheScreen;
TMouse* Mouse = &TheMouse;

int TScreen::Width() const { return FTestSize ? FTestSize->width() : ScreenGeometry().width(); }

int TScreen::Height() const { return FTestSize ? FTestSize->height() : ScreenGeometry().height(); }

TRect TScreen::MonitorRect() const
{
    if (FTestSize)
        return {0, 0, FTestSize->width(), FTestSize->height()};
    const QRect r = ScreenGeometry();
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

TRect TScreen::WorkAreaRect() const
{
    if (FTestSize)
        return {0, 0, FTestSize->width(), FTestSize->height()};
    const QScreen* screen = WorkingMonitor();
    const QRect r = screen ? screen->availableGeometry() : ScreenGeometry();
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int TScreen::PixelsPerInch() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

TPoint TMouse::CursorPos() const
{
    if (FTestPos)
        return *FTestPos;
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void TScreen::RemoveForm(TForm* Form)
{
    std::erase(FForms, Form);
    if (FActiveForm == Form)
        FActiveForm = nullptr;
}

void TScreen::SetActiveForm(TForm* Form)
{
    if (!Form || Form == FActiveForm)
        return;
    if (TForm* left = std::exchange(FActiveForm, Form))
        left->Perform(CM_DEACTIVATE);
    if (FActiveForm == Form)
        Form->Perform(CM_ACTIVATE);
}
