#pragma once
// Components: an owner frees what it owns; names are unique within an owner.
// A component freed by its owner or by its window leaves the owner's list at
// once, so nothing is freed twice.

#include "Events.h"
#include "Messages.h"
#include "Types.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

enum TComponentStateFlag { csLoading = 1, csDesigning = 2, csDestroying = 4 };

class TComponent : public QObject {
    Q_OBJECT
    // Layouts name a component through Name, which keeps names unique.
    Q_CLASSINFO("Unpublished", "objectName")
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }

    QString Name() const { return FName; }
    virtual void SetName(const QString& Value);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(size_t(Index)); }
    // Names compare without regard to case, as component names always have.
    TComponent* FindComponent(const QString& Name) const;

    bool IsLoading() const { return FState & csLoading; }
    bool IsDesigning() const { return FState & csDesigning; }
    bool IsDestroying() const { return FState & csDestroying; }
    void SetLoading(bool Value);
    void SetDesigning(bool Value);

    // The layout reader calls these around reading a component.
    virtual void Loaded() {}
    // Attaches this component under the component whose node encloses it in a
    // layout; the default accepts only the owner itself (non-visual components).
    virtual void SetParentComponent(TComponent* Parent);

    // Delivers a message synchronously; handlers override WndProc.
    virtual void Dispatch(TMessage& Message) { WndProc(Message); }

protected:
    // Enters the destroying state and frees what this component owns. Classes
    // with a window call it first in their destructors, so the components they
    // own go while the object is still whole and no event they cause reaches a
    // half-destroyed window. Runs once.
    void DestroyComponents();
    virtual void WndProc(TMessage&) {}
    bool event(QEvent* e) override;

private:
    void InsertComponent(TComponent* Component);
    void RemoveComponent(TComponent* Component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // The named ones among them, by their case-folded names, so a look-up
    // costs the same however many there are.
    QHash<QString, TComponent*> FNamed;
    QString FName;
    int FTag = 0;
    int FState = 0;
};

// A class hides inherited properties it does not publish by naming them:
//     Q_CLASSINFO("Unpublished", "Color,ParentColor,Caption")
// A layout cannot set a hidden property. A descendant that declares the
// property again publishes it again.
// The index of the published property Name, or -1 when there is none.
int IndexOfPublishedProperty(const QMetaObject* Class, const char* Name);

// Class checks compare class names without regard to case, never inheritance.
bool IsClassName(const TObject* Object, const char* Name);
// An identifier starts with an ASCII letter or an underscore; digits may follow.
bool IsIdentStart(QChar C);
bool IsIdentChar(QChar C);
bool IsValidIdent(const QString& Text);

// Queues a message for the component through the event loop; it is dropped if
// the component is freed first.
void PostMessage(TComponent* Target, unsigned Msg, WPARAM WParam = 0, LPARAM LParam = 0);
