#pragma once
// What the platform asks of the desktop it runs on: where the monitors and
// their work areas lie, where the pointer is, a message box answered, the
// file and print dialogs, the
// clock that runs timers, and where libraries are looked for. The program
// talks to the real desktop; anything may stand in its place for a while
// (ReplaceDesktop), so the code that asks never knows which one answers.

#include "Messages.h"
#include "Types.h"

#include <QPagedPaintDevice>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QAccessibleEvent;
class QWidget;

// Flags and answers of message boxes keep their classic values.
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                          MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100, MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7;

class TDesktop {
public:
    virtual ~TDesktop() = default;

    // The monitor the program works on: the one holding Window while it is
    // shown, else the one holding the pointer, where window managers open
    // new windows. Where it lies on the desktop, and the part of it the task
    // bar leaves.
    virtual TRect MonitorRect(const QWidget* Window) const = 0;
    virtual TRect WorkAreaRect(const QWidget* Window) const = 0;
    virtual TPoint CursorPos() const = 0;

    // Shows a modal message box with the classic flags; answers the button
    // pressed (ID...).
    virtual int MessageBox(const QString& Text, const QString& Caption, unsigned Flags) = 0;
    // Asks in the desktop's own file dialog where to save a file, starting
    // at Suggested, whose suffix a name typed without one gets; the dialog
    // asks before a file that exists is replaced. Empty when cancelled.
    virtual QString SaveFileName(const QString& Caption, const QString& Suggested, const QString& Filter) = 0;
    // Lets the user choose and set up a printer for the document DocName in
    // the desktop's own print dialog: the printer to paint on, or null when
    // cancelled. Null too when printing is not available, with Unavailable
    // then saying why.
    virtual std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& DocName, QString& Unavailable) = 0;

    // Runs Tick every Period until stopped; a timer is named by the message
    // window and number it ticks for; starting a running timer again
    // restarts it. False when the system has no timer left.
    virtual bool StartTimer(HWND Window, WPARAM Id, std::chrono::milliseconds Period, std::function<void()> Tick) = 0;
    // Harmless when no such timer runs.
    virtual void StopTimer(HWND Window, WPARAM Id) = 0;

    // Where a bare library name is looked for first: the program's own directory.
    virtual QString ProgramDirectory() const = 0;
    // The root the dynamic linker's configuration (etc/ld.so.conf) is read under.
    virtual QString LinkerConfigurationRoot() const = 0;

    // Tells the screen reader, if one listens, that something it read changed.
    virtual void Announce(QAccessibleEvent* Event) = 0;
};

// The desktop the platform talks to.
TDesktop& Desktop();
// Puts Replacement in the desktop's place, or the real desktop back for
// null; answers the one it replaced.
TDesktop* ReplaceDesktop(TDesktop* Replacement);
