#pragma once
// A form's Qt window: the kind of window it is to the window manager, its
// mapping, and what the form's placement reads and asks of it.

#include "Types.h"
#include "WindowPlacement.h"

#include <QPointer>
#include <QWindow>
#include <optional>

class TForm;

class TFormWindow final : public TPlacedWindow {
public:
    explicit TFormWindow(TForm& Form)
        : FForm(Form)
    {
    }

    QRect WindowBox() const override;
    std::optional<QMargins> PublishedFrame() const override;
    bool Shown() const override;
    bool Exposed() const override;
    bool StateHeld() const override;
    int MenuHeight() const override;
    QRect Bounds() const override;
    void ChangeBounds(const QRect& Outer) override;
    void TakeBounds(const QRect& Outer) override;
    void ShiftLimits(QSize By) override;
    void SizeWindow(QSize Frame) override;
    void PlaceWindow(QPoint WindowTopLeft) override;
    void PlaceOuter(QPoint OuterTopLeft) override;
    void PlaceWindowAgain(QPoint WindowTopLeft) override;
    void MoveWindow(QPoint WindowTopLeft) override;
    void FrameSeen(const QMargins& Frame) override;
    void AwaitWithdrawal() override;
    void RequestActivation() override;
    void ActivateForUser() override;

    // Gives the window the flags of the form's border and form style.
    void ApplyKind();
    // Before each mapping (the window manager forgets a window's states
    // when it is withdrawn): whose window it is, and whether a tool window.
    void DescribeBeforeMapping();
    // Shows the window in State.
    void Map(TWindowState State);
    // The form looks at its frame each time the window is put on the screen.
    void WatchExposure();

    // The main window, when the form belongs to it through any chain of
    // owners. Transient for it, a dialog the window manager places comes up
    // over the main window (openbox centres it there).
    TForm* Owner() const;

private:
    bool ToolWindow() const;

    TForm& FForm;
    // The flags last given to the window. Qt keeps them with hints of its own
    // added (a titled window gets a system menu), so its flags would always
    // differ from these, and each setting makes a new native window.
    std::optional<Qt::WindowFlags> FFlags;
    QPointer<QWindow> FExposureWatched;
};
