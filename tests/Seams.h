#pragma once
// The platform's test seams, each set for one scope and restored when the
// scope ends, so a test that fails half-way leaves nothing behind.

#include "Application.h"
#include "Screen.h"

#include <QList>
#include <functional>

class TestScreenSize {
public:
    explicit TestScreenSize(QSize Size)
        : FPrevious(Screen->TestSize())
    {
        Screen->SetTestSize(Size);
    }
    ~TestScreenSize() { Screen->SetTestSize(FPrevious); }

private:
    std::optional<QSize> FPrevious;
};

class TestCursorPos {
public:
    explicit TestCursorPos(TPoint Position)
        : FPrevious(Mouse->TestCursorPos())
    {
        Mouse->SetTestCursorPos(Position);
    }
    ~TestCursorPos() { Mouse->SetTestCursorPos(FPrevious); }
    void MoveTo(TPoint Position) { Mouse->SetTestCursorPos(Position); }

private:
    std::optional<TPoint> FPrevious;
};

// The application's main window, as the program's start-up would make it.
class TestMainForm {
public:
    explicit TestMainForm(TForm* Form) { Application->SetMainForm(Form); }
    ~TestMainForm() { Application->SetMainForm(nullptr); }
};

// Answers every message box with Answer and keeps what each one showed.
class TestMessageBoxes {
public:
    struct Box {
        QString Text, Caption;
        unsigned Flags;
    };

    explicit TestMessageBoxes(int Answer = IDOK)
        : FPrevious(Application->MessageBoxHandler())
    {
        Application->SetMessageBoxHandler([this, Answer](const QString& Text, const QString& Caption, unsigned Flags) {
            Shown.append({Text, Caption, Flags});
            if (WhileShown)
                WhileShown();
            return Answer;
        });
    }
    ~TestMessageBoxes() { Application->SetMessageBoxHandler(FPrevious); }

    QList<Box> Shown;
    // Runs while each box is up, as the box's own loop would run timers.
    std::function<void()> WhileShown;

private:
    TApplication::TMessageBoxHandler FPrevious;
};
