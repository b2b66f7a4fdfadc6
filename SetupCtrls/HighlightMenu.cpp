// The highlight's menu entry: one per group, under the menu of its type in
// the host menu, checked while the group's popup is pinned. The popup's
// Previous and Next buttons walk the entries as a guided tour.

#include "BoardHighlight.h"

#include <QStringList>
#include <functional>

namespace {

struct TTypeMenu {
    const char* Caption;
    const char* NamePrefix;
    // The menus this one goes before: "&Settings", "&Calibration",
    // "&Options" and "&Help" line up in that order.
    QStringList Before;
};

// By THighlightType.
const TTypeMenu TypeMenus[] = {
    {"&Options", "Options", {"&Help"}},
    {"&Settings", "Settings", {"&Calibration", "&Options", "&Help"}},
    {"&Calibration", "Calibration", {"&Options", "&Help"}},
};

// Base followed by the smallest number from 1 up that names no component
// of Owner yet.
QString FreeName(const TComponent* Owner, const QString& Base)
{
    for (int number = 1;; ++number) {
        const QString name = Base + QString::number(number);
        if (!Owner || !Owner->FindComponent(name))
            return name;
    }
}

TMenuItem* ItemCaptioned(const TMenuItem* Parent, const QString& Caption)
{
    for (int i = 0; i < Parent->Count(); ++i)
        if (Parent->Items(i)->Caption() == Caption)
            return Parent->Items(i);
    return nullptr;
}

} // namespace

QString TBoardHighlight::TypeCaption() const { return QString::fromLatin1(TypeMenus[FHighlightType].Caption); }

// A title made of no letters at all has no identifier form: its entry
// stays without a component name.
void TBoardHighlight::AddMenuEntry()
{
    if (!FHostMenu)
        return;
    TMenuItem* typeMenu = ItemCaptioned(FHostMenu->Items(), TypeCaption());
    if (!typeMenu)
        typeMenu = InsertTypeMenu();
    else if (ItemCaptioned(typeMenu, FTitle))
        return;
    if (FTitle.isEmpty())
        return;
    TComponent* owner = FHostMenu->Owner();
    auto* entry = new TMenuItem(owner);
    entry->SetCaption(FTitle);
    if (!FMenuNameBase.isEmpty())
        entry->SetName(FreeName(owner, FMenuNameBase));
    entry->SetOnClick(std::bind_front(&TBoardHighlight::MenuEntryClick, this));
    typeMenu->Add(entry);
}

TMenuItem* TBoardHighlight::InsertTypeMenu()
{
    const TTypeMenu& kind = TypeMenus[FHighlightType];
    TComponent* owner = FHostMenu->Owner();
    auto* typeMenu = new TMenuItem(owner);
    typeMenu->SetCaption(TypeCaption());
    typeMenu->SetName(FreeName(owner, QString::fromLatin1(kind.NamePrefix)));
    TMenuItem* bar = FHostMenu->Items();
    int place = 0;
    while (place < bar->Count() && !kind.Before.contains(bar->Items(place)->Caption()))
        ++place;
    bar->Insert(place, typeMenu);
    return typeMenu;
}

TMenuItem* TBoardHighlight::MenuEntry() const
{
    if (!FHostMenu)
        return nullptr;
    const TMenuItem* bar = FHostMenu->Items();
    const QString typeCaption = TypeCaption();
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Items(i)->Caption() == typeCaption)
            if (TMenuItem* entry = ItemCaptioned(bar->Items(i), FTitle))
                return entry;
    return nullptr;
}

void TBoardHighlight::CheckMenuEntry(bool Value)
{
    if (TMenuItem* entry = MenuEntry())
        entry->SetChecked(Value);
}

// The entry belongs to the member painted first; the popup may belong to
// another member of the group.
void TBoardHighlight::MenuEntryClick(TObject* Sender)
{
    const auto* item = IsClassName(Sender, "TMenuItem") ? qobject_cast<const TMenuItem*>(Sender) : nullptr;
    if (item && item->Checked()) {
        if (FPopup)
            FPopup->Close();
        else if (OnBoardImage())
            WalkGroup([Sender](TBoardHighlight* member) {
                if (member->FPopup)
                    member->MenuEntryClick(Sender);
            });
        return;
    }
    // As if the mouse entered the circle, clicked it and left.
    Perform(CM_MOUSEENTER);
    PinGroup();
    Perform(CM_MOUSELEAVE);
}

void TBoardHighlight::PreviousClick(TObject*) { StepBy(-1); }

void TBoardHighlight::NextClick(TObject*) { StepBy(1); }

void TBoardHighlight::DoneClick(TObject*)
{
    if (FPopup)
        FPopup->Close();
}

// The neighbour's handler hears this highlight, not its menu item, as the
// sender: the neighbour's popup opens pinned even when its entry is checked.
void TBoardHighlight::StepBy(int Offset)
{
    TMenuItem* entry = MenuEntry();
    if (!entry)
        return;
    if (FPopup)
        FPopup->Close();
    const TMenuItem* typeMenu = entry->Parent();
    const int count = typeMenu->Count();
    const TMenuItem* target = typeMenu->Items((typeMenu->IndexOf(entry) + Offset + count) % count);
    if (const TNotifyEvent click = target->OnClick())
        click(this);
}
