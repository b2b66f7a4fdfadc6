#include "Strings.h"

#include "Exceptions.h"
#include "Types.h"

#include <QRegularExpression>
#include <utility>

void TStrings::CheckIndex(int Index, int Last) const
{
    if (Index < 0 || Index > Last)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TStrings::Changed()
{
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else if (OnChange)
        OnChange();
}

void TStrings::EndUpdate()
{
    if (--FUpdateCount > 0 || !std::exchange(FChangedInUpdate, false))
        return;
    Changed();
}

QString TStrings::Strings(int Index) const
{
    CheckIndex(Index, Count() - 1);
    return FItems.at(Index);
}

void TStrings::SetStrings(int Index, const QString& Value)
{
    CheckIndex(Index, Count() - 1);
    if (!StoreIfChanged(FItems[Index], Value))
        return;
    if (OnReplace && FUpdateCount == 0)
        OnReplace(Index);
    else
        Changed();
}

int TStrings::Add(const QString& Value)
{
    Insert(Count(), Value);
    return Count() - 1;
}

void TStrings::Insert(int Index, const QString& Value)
{
    CheckIndex(Index, Count());
    FItems.insert(Index, Value);
    Changed();
}

void TStrings::Delete(int Index)
{
    CheckIndex(Index, Count() - 1);
    FItems.removeAt(Index);
    Changed();
}

void TStrings::Clear() { SetItems({}); }

int TStrings::IndexOf(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems.at(i).compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStrings::Text() const
{
    QString text;
    for (const QString& line : FItems)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QString& Value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = Value.split(lineBreak);
    // A break at the very end closes the last line rather than opening another.
    if (lines.size() > 0 && lines.last().isEmpty())
        lines.removeLast();
    SetItems(lines);
}

void TStrings::SetItems(const QStringList& Value)
{
    if (StoreIfChanged(FItems, Value))
        Changed();
}
