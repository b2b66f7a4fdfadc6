#pragma once
// Stand-ins for the desktop (Desktop.h), each put in place for one scope and
// taken away when the scope ends, so a test that fails half-way leaves
// nothing behind. Each stands in for one thing and passes everything else
// on to the desktop it replaced, so they nest.

#include "Application.h"
#include "Desktop.h"

#include <QList>
#include <QSize>
#include <functional>
#include <map>
#include <utility>

class TestDesktop : public TDesktop {
public:
    TestDesktop()
        : FPrevious(ReplaceDesktop(this))
    {
    }
    ~TestDesktop() override { ReplaceDesktop(FPrevious); }
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    TRect MonitorRect(const QWidget* Window) const override { return FPrevious->MonitorRect(Window); }
    TRect WorkAreaRect(const QWidget* Window) const override { return FPrevious->WorkAreaRect(Window); }
    TPoint CursorPos() const override { return FPrevious->CursorPos(); }
    int MessageBox(const QString& Text, const QString& Caption, unsigned Flags) override
    {
        return FPrevious->MessageBox(Text, Caption, Flags);
    }
    QString SaveFileName(const QString& Caption, const QString& Suggested, const QString& Filter) override
    {
        return FPrevious->SaveFileName(Caption, Suggested, Filter);
    }
    std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& DocName, QString& Unavailable) override
    {
        return FPrevious->ChoosePrinter(DocName, Unavailable);
    }
    bool StartTimer(HWND Window, WPARAM Id, std::chrono::milliseconds Period, std::function<void()> Tick) override
    {
        return FPrevious->StartTimer(Window, Id, Period, std::move(Tick));
    }
    void StopTimer(HWND Window, WPARAM Id) override { FPrevious->StopTimer(Window, Id); }
    QString ProgramDirectory() const override { return FPrevious->ProgramDirectory(); }
    QString LinkerConfigurationRoot() const override { return FPrevious->LinkerConfigurationRoot(); }
    void Announce(QAccessibleEvent* Event) override { FPrevious->Announce(Event); }

protected:
    TDesktop& Previous() const { return *FPrevious; }

private:
    TDesktop* FPrevious;
};

// One monitor of Size at the origin, with no task bar.
class TestScreenSize : public TestDesktop {
public:
    explicit TestScreenSize(QSize Size)
        : FSize(Size)
    {
    }
    TRect MonitorRect(const QWidget*) const override { return {0, 0, FSize.width(), FSize.height()}; }
    TRect WorkAreaRect(const QWidget* Window) const override { return MonitorRect(Window); }

private:
    QSize FSize;
};

class TestCursorPos : public TestDesktop {
public:
    explicit TestCursorPos(TPoint Position)
        : FPosition(Position)
    {
    }
    TPoint CursorPos() const override { return FPosition; }
    void MoveTo(TPoint Position) { FPosition = Position; }

private:
    TPoint FPosition;
};

// Answers every message box and keeps what each one showed.
class TestMessageBoxes : public TestDesktop {
public:
    struct Box {
        QString Text, Caption;
        unsigned Flags;
    };
    using TAnswer = std::function<int(const Box& Shown)>;

    explicit TestMessageBoxes(int Answer = IDOK)
        : TestMessageBoxes([Answer](const Box&) { return Answer; })
    {
    }
    explicit TestMessageBoxes(TAnswer Answer)
        : FAnswer(std::move(Answer))
    {
    }
    int MessageBox(const QString& Text, const QString& Caption, unsigned Flags) override
    {
        Shown.append({Text, Caption, Flags});
        if (WhileShown)
            WhileShown();
        return FAnswer(Shown.back());
    }

    QList<Box> Shown;
    // Runs while each box is up, as the box's own loop would run timers.
    std::function<void()> WhileShown;

private:
    TAnswer FAnswer;
};

// Knows the timers started while it lives, so a test can deliver a running
// timer's tick at once (Fire), as the end of its period would. Held, its
// timers tick only so: a test that decides when time passes replays the
// same way however fast it runs. Timers it held run on when it goes.
class TestClock : public TestDesktop {
public:
    enum TMode { Running, Held };
    explicit TestClock(TMode Mode = Running)
        : FMode(Mode)
    {
    }
    ~TestClock() override
    {
        if (FMode == Held)
            for (auto& [name, timer] : FTimers)
                Previous().StartTimer(name.first, name.second, timer.Period, std::move(timer.Tick));
    }

    bool StartTimer(HWND Window, WPARAM Id, std::chrono::milliseconds Period, std::function<void()> Tick) override
    {
        if (FMode == Held)
            Previous().StopTimer(Window, Id);
        else if (!Previous().StartTimer(Window, Id, Period, Tick))
            return false;
        FTimers[{Window, Id}] = {Period, std::move(Tick)};
        return true;
    }
    void StopTimer(HWND Window, WPARAM Id) override
    {
        FTimers.erase({Window, Id});
        Previous().StopTimer(Window, Id);
    }

    // False when no such timer runs.
    bool Fire(HWND Window, WPARAM Id)
    {
        const auto timer = FTimers.find({Window, Id});
        if (timer == FTimers.end())
            return false;
        // Our own copy: the tick may stop its timer while it runs.
        const std::function<void()> tick = timer->second.Tick;
        tick();
        return true;
    }

private:
    struct TTimer {
        std::chrono::milliseconds Period;
        std::function<void()> Tick;
    };
    TMode FMode;
    std::map<std::pair<HWND, WPARAM>, TTimer> FTimers;
};

// The next timer started while it lives is refused, as when the system has
// no timers left.
class TestRefusedTimer : public TestDesktop {
public:
    bool StartTimer(HWND Window, WPARAM Id, std::chrono::milliseconds Period, std::function<void()> Tick) override
    {
        if (std::exchange(FRefuse, false))
            return false;
        return Previous().StartTimer(Window, Id, Period, std::move(Tick));
    }

private:
    bool FRefuse = true;
};

// Bare library names are looked for in Directory in place of the program's
// own directory, so a test can load a library the build made.
class TestProgramDirectory : public TestDesktop {
public:
    explicit TestProgramDirectory(QString Directory)
        : FDirectory(std::move(Directory))
    {
    }
    QString ProgramDirectory() const override { return FDirectory; }

private:
    QString FDirectory;
};

// The linker's configuration is read under Root (its etc/ld.so.conf,
// includes and directories), as ldconfig -r reads it.
class TestLinkerConfigurationRoot : public TestDesktop {
public:
    explicit TestLinkerConfigurationRoot(QString Root)
        : FRoot(std::move(Root))
    {
    }
    QString LinkerConfigurationRoot() const override { return FRoot; }

private:
    QString FRoot;
};

// The application's main window, as the program's start-up would make it.
class TestMainForm {
public:
    explicit TestMainForm(TForm* Form) { Application->SetMainForm(Form); }
    ~TestMainForm() { Application->SetMainForm(nullptr); }
    TestMainForm(const TestMainForm&) = delete;
    TestMainForm& operator=(const TestMainForm&) = delete;
};
