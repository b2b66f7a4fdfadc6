/*
 * The constructor notes the directory in force before it switches, and the destructor goes back to
 * it, so nested instances unwind in reverse order.
 */
#pragma once
// Keeps the process's current directory elsewhere for one scope.

#include <QDir>
#include <QString>

class TCurrentDirectory {
public:
    explicit TCurrentDirectory(const QString& Directory)
        : FPrevious(QDir::currentPath())
    {
        QDir::setCurrent(Directory);
    }
    ~TCurrentDirectory() { QDir::setCurrent(FPrevious); }
    TCurrentDirectory(const TCurrentDirectory&) = delete;
    TCurrentDirectory& operator=(const TCurrentDirectory&) = delete;

private:
    QString FPrevious;
};
