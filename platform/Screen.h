#pragma once
// The screen and the mouse as components see them. Tests may pin the screen
// size and the cursor position without touching the code under test.

#include "Types.h"

#include <QSize>
#include <optional>
#include <vector>

class TForm;

class TScreen {
public:
    int Width() const;
    int Height() const;
    // The screen less the task bar.
    TRect WorkAreaRect() const;
    int PixelsPerInch() const;

    int FormCount() const { return int(FForms.size()); }
    TForm* Forms(int Index) const { return FForms.at(size_t(Index)); }

    void SetTestSize(std::optional<QSize> Size) { FTestSize = Size; }

    void AddForm(TForm* Form) { FForms.push_back(Form); }
    void RemoveForm(TForm* Form) { std::erase(FForms, Form); }

private:
    std::vector<TForm*> FForms;
    std::optional<QSize> FTestSize;
};

class TMouse {
public:
    TPoint CursorPos() const;
    void SetTestCursorPos(std::optional<TPoint> Position) { FTestPos = Position; }

private:
    std::optional<TPoint> FTestPos;
};

extern TScreen* Screen;
extern TMouse* Mouse;
