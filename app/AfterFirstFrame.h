#pragma once
// Work a window's first frame does not show waits until that frame is on the
// screen, so it never delays it: the window's set-up beyond its first look.

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class TAfterFirstFrame : public QObject {
public:
    // Watches the window whose client area is Surface.
    explicit TAfterFirstFrame(QWidget* Surface);

    // Work runs at once while the window is not on the screen, where no frame
    // waits for it; otherwise from the event loop once the first frame has been
    // painted, inside the application's exception report.
    void Run(const std::function<void()>& Work);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void Post(const std::function<void()>& Work);

    QWidget* FSurface;
    bool FPainted = false;
    std::vector<std::function<void()>> FWaiting;
    std::vector<std::function<void()>> FPosted;
};
