#pragma once
// What a menu reads: the captions and component names of an item's sub-items.

#include "Menus.h"

#include <QStringList>

inline QStringList Captions(const TMenuItem* Item)
{
    QStringList captions;
    for (int i = 0; i < Item->Count(); ++i)
        captions << Item->Items(i)->Caption();
    return captions;
}

inline QStringList Names(const TMenuItem* Item)
{
    QStringList names;
    for (int i = 0; i < Item->Count(); ++i)
        names << Item->Items(i)->Name();
    return names;
}
