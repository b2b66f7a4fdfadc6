#include "Component.h"

#include "ExceptionGuard.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QMetaClassInfo>
#include <algorithm>

namespace {

const QEvent::Type PostedMessageEvent = QEvent::Type(QEvent::registerEventType());

class TPostedMessage : public QEvent {
public:
    explicit TPostedMessage(const TMessage& m)
        : QEvent(PostedMessageEvent)
        , Message(m)
    {
    }
    TMessage Message;
};

} // namespace

TComponent::TComponent(TComponent* Owner)
    : QObject(Owner)
    , FOwner(Owner)
{
    if (FOwner)
        FOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    FState |= csDestroying;
    // Freed last first, so later components may still use earlier ones.
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::InsertComponent(TComponent* Component) { FComponents.push_back(Component); }

void TComponent::RemoveComponent(TComponent* Component)
{
    std::erase(FComponents, Component);
    if (!Component->FName.isEmpty())
        FNamed.remove(Component->FName.toCaseFolded());
}

TComponent* TComponent::FindComponent(const QString& Name) const
{
    return Name.isEmpty() ? nullptr : FNamed.value(Name.toCaseFolded());
}

void TComponent::SetName(const QString& Value)
{
    if (FName == Value)
        return;
    if (!Value.isEmpty() && !IsValidIdent(Value))
        throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(Value));
    if (FOwner) {
        TComponent* named = FOwner->FindComponent(Value);
        if (named && named != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(Value));
        if (!FName.isEmpty())
            FOwner->FNamed.remove(FName.toCaseFolded());
        if (!Value.isEmpty())
            FOwner->FNamed.insert(Value.toCaseFolded(), this);
    }
    FName = Value;
    setObjectName(Value);
}

void TComponent::SetLoading(bool Value) { FState = Value ? FState | csLoading : FState & ~csLoading; }

void TComponent::SetDesigning(bool Value)
{
    FState = Value ? FState | csDesigning : FState & ~csDesigning;
}

void TComponent::SetParentComponent(TComponent* Parent)
{
    if (Parent != FOwner)
        throw EComponentError(QStringLiteral("%1 cannot be placed inside %2").arg(FName, Parent->Name()));
}

bool TComponent::event(QEvent* e)
{
    if (e->type() != PostedMessageEvent)
        return QObject::event(e);
    TMessage message = static_cast<TPostedMessage*>(e)->Message;
    Guarded([&] { Dispatch(message); });
    return true;
}

int IndexOfPublishedProperty(const QMetaObject* Class, const char* Name)
{
    const int index = Class->indexOfProperty(Name);
    // Only classes below the one that declares the property can hide it.
    for (const QMetaObject* c = Class; c && index >= 0 && index < c->propertyOffset(); c = c->superClass()) {
        const int info = c->indexOfClassInfo("Unpublished");
        if (info < c->classInfoOffset())
            continue; // declared further up, or not at all
        for (const QByteArray& hidden : QByteArray(c->classInfo(info).value()).split(','))
            if (hidden.trimmed() == Name)
                return -1;
    }
    return index;
}

bool IsClassName(const TObject* Object, const char* Name)
{
    return Object && qstricmp(Object->metaObject()->className(), Name) == 0;
}

bool IsIdentStart(QChar C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_'; }

bool IsIdentChar(QChar C) { return IsIdentStart(C) || (C >= u'0' && C <= u'9'); }

bool IsValidIdent(const QString& Text)
{
    return !Text.isEmpty() && IsIdentStart(Text[0]) && std::all_of(Text.begin(), Text.end(), IsIdentChar);
}

void PostMessage(TComponent* Target, unsigned Msg, WPARAM WParam, LPARAM LParam)
{
    QCoreApplication::postEvent(Target, new TPostedMessage(TMessage{Msg, WParam, LParam, 0}));
}
