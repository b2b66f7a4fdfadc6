#pragma once
// The screen and the mouse as components see them. Tests may pin the screen
// size and the cursor position without touching the code under test.

#include "Types.h"

#include <QSize>
#include <optional>
#include <vector>

class TForm;

// On a desktop of several monitors the program's screen is the monitor
// that holds its main window: its size, work area and bounds are that
// monitor's, and its windows open and stay there.
class TScreen {
public:
    int Width() const;
    int Height() const;
    // Where the screen lies on the desktop: at the origin with one monitor.
    TRect MonitorRect() const;
    // The screen less the task bar.
    TRect WorkAreaRect() const;
    int PixelsPerInch() const;

    int FormCount() const { return int(FForms.size()); }
    TForm* Forms(int Index) const { return FForms.at(size_t(Index)); }

    void SetTestSize(std::optional<QSize> Size) { FTestSize = Size; }
    std::optional<QSize> TestSize() const { return FTestSize; }

    void AddForm(TForm* Form) { FForms.push_back(Form); }
    void RemoveForm(TForm* Form);

    // The application's active form: it changes only when another of its
    // forms becomes active, not when the user goes to another application
    // and back. The form left gets CM_DEACTIVATE, the one entered CM_ACTIVATE.
    TForm* ActiveForm() const { return FActiveForm; }
    void SetActiveForm(TForm* Form);

private:
    std::vector<TForm*> FForms;
    TForm* FActiveForm = nullptr;
    std::optional<QSize> FTestSize;
};

class TMouse {
public:
    TPoint CursorPos() const;
    void SetTestCursorPos(std::optional<TPoint> Position) { FTestPos = Position; }
    std::optional<TPoint> TestCursorPos() const { return FTestPos; }

private:
    std::optional<TPoint> FTestPos;
};

extern TScreen* Screen;
extern TMouse* Mouse;
