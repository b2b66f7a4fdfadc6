#pragma once
// Ends the event loop once the watched widget has painted for the first time.
// With FIRST_FRAME_TRACE set in the environment, it also writes to standard
// error, with the milliseconds since main began, each step of the
// start-up (Mark) and every event on the way to the first frame that a window
// or widget gets from the window system; run under `strace -tt`, each line
// shows as a write among the system calls around it. With FIRST_FRAME_SMAPS
// naming a file, the process's memory map at the first frame is copied there.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace StartupTrace {

inline bool On()
{
    static const bool on = std::getenv("FIRST_FRAME_TRACE") != nullptr;
    return on;
}

// Milliseconds since the first mark, which main makes first thing; the
// dynamic loader's part before main shows in the system-call trace.
inline void Mark(const char* What, const char* Detail = "")
{
    if (!On())
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    std::fprintf(stderr, "trace %8.2f ms %s %s\n", clock.nsecsElapsed() / 1e6, What, Detail);
}

} // namespace StartupTrace

class QuitAfterFirstPaint : public QObject {
public:
    QuitAfterFirstPaint()
    {
        if (StartupTrace::On())
            QCoreApplication::instance()->installEventFilter(&FTracer);
    }

protected:
    // The filter sees the paint before the widget handles it; the quit is
    // queued so the loop ends only after the paint and its flush to the screen.
    // Work the program has posted for after its first frame is dropped then:
    // it is no part of the first frame (the reference posts none), and the
    // loop would otherwise still run it on its way out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FQuitting) {
            FQuitting = true;
            StartupTrace::Mark("first paint of", qPrintable(watched->metaObject()->className()));
            QTimer::singleShot(0, qApp, [] {
                StartupTrace::Mark("first frame flushed");
                if (const char* copy = std::getenv("FIRST_FRAME_SMAPS"))
                    std::ofstream(copy) << std::ifstream("/proc/self/smaps").rdbuf();
                QCoreApplication::removePostedEvents(nullptr);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window system's events as they reach the program's windows.
    class Tracer : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const char* kind = nullptr;
            switch (event->type()) {
            case QEvent::Expose: kind = "expose"; break;
            case QEvent::Show: kind = "show"; break;
            case QEvent::Resize: kind = "resize"; break;
            case QEvent::Move: kind = "move"; break;
            case QEvent::WindowStateChange: kind = "window state"; break;
            case QEvent::WindowActivate: kind = "activate"; break;
            case QEvent::UpdateRequest: kind = "update request"; break;
            case QEvent::Paint: kind = "paint"; break;
            default: return false;
            }
            const bool window = watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow());
            if (window || event->type() == QEvent::Paint) {
                const QByteArray what = QByteArray(kind) + " " + watched->metaObject()->className();
                StartupTrace::Mark(what.constData());
            }
            return false;
        }
    } FTracer;
    bool FQuitting = false;
};
