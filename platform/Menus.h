#pragma once
// The main menu: a tree of items shown in a form's menu bar.

#include "Component.h"

#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMainMenu;

class TMenuItem : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    explicit TMenuItem(TComponent* Owner);
    ~TMenuItem() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(size_t(Index)); }
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);

    virtual void Click();
    void SetParentComponent(TComponent* Parent) override;

    QAction* Action() const { return FAction; }

private:
    // Where the children's actions go: the item's own submenu, or, for the
    // root item of a main menu, the bar it is shown in, if any.
    QWidget* Container();
    void SyncAction();
    // A main menu's root item shows its children in a form's menu bar.
    void ShowIn(QMenuBar* Bar);

    QString FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TNotifyEvent FOnClick;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    QAction* FAction = nullptr;
    QPointer<QMenu> FMenu;
    bool FRoot = false;
    QPointer<QMenuBar> FBar;

    friend class TMainMenu;
};

class TMainMenu : public TComponent {
    Q_OBJECT
public:
    explicit TMainMenu(TComponent* Owner);
    ~TMainMenu() override;

    TMenuItem* Items() const { return FItems; }
    // Shows the items in a form's menu bar, which the form owns; none hides them.
    void ShowIn(QMenuBar* Bar) { FItems->ShowIn(Bar); }

private:
    TMenuItem* FItems;
};
