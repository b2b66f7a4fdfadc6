#include "Menus.h"

#include "ExceptionGuard.h"
#include "Exceptions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(TComponent* Owner)
    : TComponent(Owner)
    , FAction(new QAction)
{
    QObject::connect(FAction, &QAction::triggered, FAction, [this] {
        // Qt toggles a checkable action by itself; our state decides.
        SyncAction();
        Guarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    while (!FItems.empty())
        delete FItems.back();
    if (FParent)
        FParent->Remove(this);
    delete FAction;
    delete FMenu.data();
}

void TMenuItem::SyncAction()
{
    // A caption of one dash makes the item a dividing line, which shows no
    // caption: the style would draw it beside the line as a section's title.
    const bool line = FCaption == u"-";
    FAction->setText(line ? QString() : FCaption);
    FAction->setSeparator(line);
    FAction->setCheckable(FChecked);
    FAction->setChecked(FChecked);
    FAction->setEnabled(FEnabled);
    FAction->setVisible(FVisible);
}

void TMenuItem::SetCaption(const QString& Value)
{
    FCaption = Value;
    SyncAction();
}

void TMenuItem::SetChecked(bool Value)
{
    FChecked = Value;
    SyncAction();
}

void TMenuItem::SetEnabled(bool Value)
{
    FEnabled = Value;
    SyncAction();
}

void TMenuItem::SetVisible(bool Value)
{
    FVisible = Value;
    SyncAction();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

QWidget* TMenuItem::Container()
{
    if (FRoot)
        return FBar;
    if (!FMenu) {
        FMenu = new QMenu;
        FAction->setMenu(FMenu.data());
    }
    return FMenu;
}

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (Item->FParent)
        throw EListError(QStringLiteral("Menu item %1 is already inserted").arg(Item->Name()));
    if (Index < 0 || Index > Count())
        throw EListError(QStringLiteral("Menu index out of bounds (%1)").arg(Index));
    if (QWidget* container = Container())
        container->insertAction(Index < Count() ? FItems[size_t(Index)]->FAction : nullptr, Item->FAction);
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return;
    if (QWidget* container = FRoot ? static_cast<QWidget*>(FBar) : static_cast<QWidget*>(FMenu))
        container->removeAction(Item->FAction);
    FItems.erase(FItems.begin() + index);
    Item->FParent = nullptr;
}

void TMenuItem::ShowIn(QMenuBar* Bar)
{
    if (FBar == Bar)
        return;
    for (TMenuItem* item : FItems) {
        if (FBar)
            FBar->removeAction(item->FAction);
        if (Bar)
            Bar->addAction(item->FAction);
    }
    FBar = Bar;
}

void TMenuItem::Click()
{
    if (FOnClick)
        FOnClick(this);
}

void TMenuItem::SetParentComponent(TComponent* Parent)
{
    if (auto* menu = qobject_cast<TMainMenu*>(Parent))
        menu->Items()->Add(this);
    else if (auto* item = qobject_cast<TMenuItem*>(Parent))
        item->Add(this);
    else
        throw EComponentError(QStringLiteral("%1 cannot hold the menu item %2").arg(Parent->Name(), Name()));
}

TMainMenu::TMainMenu(TComponent* Owner)
    : TComponent(Owner)
    , FItems(new TMenuItem(this))
{
    FItems->FRoot = true;
}

TMainMenu::~TMainMenu() = default;
