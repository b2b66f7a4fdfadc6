#pragma once
// Runs the event loop until Done holds. The limit only keeps a broken timer
// from hanging the suite; no test depends on how long anything takes.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

inline void RunUntil(const std::function<bool()>& Done)
{
    const QDeadlineTimer limit(10000);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (Done() || limit.hasExpired())
            loop.quit();
    });
    check.start(5);
    loop.exec();
}
