#include "AfterFirstFrame.h"

#include "Application.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TAfterFirstFrame::TAfterFirstFrame(QWidget* Surface)
    : QObject(Surface)
    , FSurface(Surface)
{
    Surface->installEventFilter(this);
}

void TAfterFirstFrame::Run(const std::function<void()>& Work)
{
    if (!FSurface->isVisible())
        Work();
    else if (FPainted)
        Post(Work);
    else
        FWaiting.push_back(Work);
}

// The event loop comes back to posted work only after the paint in hand has
// been flushed to the screen.
void TAfterFirstFrame::Post(const std::function<void()>& Work)
{
    QTimer::singleShot(0, this, [Work] { Application->Guarded(Work); });
}

// The filter hears the paint before the surface handles it.
bool TAfterFirstFrame::eventFilter(QObject*, QEvent* Event)
{
    if (Event->type() == QEvent::Paint && !FPainted) {
        FPainted = true;
        FSurface->removeEventFilter(this);
        for (const std::function<void()>& work : std::exchange(FWaiting, {}))
            Post(work);
    }
    return false;
}
