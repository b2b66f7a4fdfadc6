#pragma once
// The embedded card photograph, for tests that need a real picture.

#include <QByteArray>
#include <QFile>

inline QByteArray CardPhotoBytes()
{
    QFile file(QStringLiteral(":/card.jpg"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
