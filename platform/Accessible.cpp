#include "Accessible.h"

#include "Desktop.h"
#include "WinControl.h"

#include <QHash>
#include <QWindow>
#include <algorithm>
#include <utility>

// The platform's own controls (AccessibleStdCtrls.cpp).
void RegisterStandardAccessibility();

namespace {

QHash<QByteArray, TAccessibleMaker>& Makers()
{
    static QHash<QByteArray, TAccessibleMaker> makers;
    return makers;
}

TAccessibleMaker MakerFor(const TControl* Control)
{
    for (const QMetaObject* meta = Control->metaObject(); meta; meta = meta->superClass())
        if (const TAccessibleMaker make = Makers().value(meta->className()))
            return make;
    return nullptr;
}

// The windowed control whose graphic children are drawn on Widget: a control
// that draws itself, or a form, whose client area is a plain widget.
TWinControl* SurfaceOwner(QWidget* Widget)
{
    const bool drawn = qobject_cast<TCanvasWidget*>(Widget) || Widget->metaObject() == &QWidget::staticMetaObject;
    if (!drawn)
        return nullptr;
    for (const QWidget* peer : {Widget, Widget->parentWidget()})
        if (TWinControl* control = peer ? TWinControl::FromPeer(peer) : nullptr; control && control->ClientPeer() == Widget)
            return control;
    return nullptr;
}

void Send(QAccessibleEvent& Event) { Desktop().Announce(&Event); }

// The graphic controls' interfaces made so far: those a reader has read.
QHash<const TControl*, TAccessibleGraphic*>& ReadGraphics()
{
    static QHash<const TControl*, TAccessibleGraphic*> graphics;
    return graphics;
}

QAccessibleInterface* MakeAccessible(const QString& Key, QObject* Object)
{
    // Qt asks for each class from the object's own upwards; answering for
    // its own class alone leaves every object we do not know to Qt.
    if (Key != QLatin1String(Object->metaObject()->className()))
        return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(Object)) {
        TWinControl* control = TWinControl::FromPeer(widget);
        if (const TAccessibleMaker make = control && control->Peer() == widget ? MakerFor(control) : nullptr)
            return make(control);
        TWinControl* owner = SurfaceOwner(widget);
        return owner ? new TAccessibleSurface(widget, owner) : nullptr;
    }
    auto* control = qobject_cast<TControl*>(Object);
    const TAccessibleMaker make = control && !qobject_cast<TWinControl*>(control) ? MakerFor(control) : nullptr;
    QAccessibleInterface* made = make ? make(control) : nullptr;
    // What a reader finds first is what it has been told.
    if (auto* graphic = dynamic_cast<TAccessibleGraphic*>(made))
        graphic->RememberReading();
    return made;
}

} // namespace

void RegisterAccessible(const char* ClassName, TAccessibleMaker Make)
{
    const bool first = Makers().isEmpty();
    Makers().insert(ClassName, Make);
    if (first) {
        QAccessible::installFactory(MakeAccessible);
        RegisterStandardAccessibility();
    }
}

void AccessibleChanged(TControl* Control)
{
    if (TAccessibleGraphic* graphic = ReadGraphics().value(Control))
        graphic->AnnounceChanges();
}

void AccessibleFocused(TControl* Control)
{
    if (QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(Control)) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        Send(event);
    }
}

void TToldReading::Remember(QAccessibleInterface* Interface)
{
    FName = Interface->text(QAccessible::Name);
    FDescription = Interface->text(QAccessible::Description);
    FChecked = Interface->state().checked;
}

void TToldReading::Announce(QAccessibleInterface* Interface)
{
    const TToldReading told = *this;
    Remember(Interface);
    if (FName != told.FName) {
        QAccessibleEvent event(Interface, QAccessible::NameChanged);
        Send(event);
    }
    if (FDescription != told.FDescription) {
        QAccessibleEvent event(Interface, QAccessible::DescriptionChanged);
        Send(event);
    }
    if (FChecked != told.FChecked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(Interface, changed);
        Send(event);
    }
}

TAccessibleGraphic::TAccessibleGraphic(TControl* Control)
    : FControl(Control)
    , FMadeFor(Control)
{
    ReadGraphics().insert(Control, this);
}

TAccessibleGraphic::~TAccessibleGraphic()
{
    ReadGraphics().remove(FMadeFor);
    for (QAccessible::Id part : FParts)
        if (part)
            QAccessible::deleteAccessibleInterface(part);
}

bool TAccessibleGraphic::isValid() const { return FControl && FControl->Parent(); }

QObject* TAccessibleGraphic::object() const { return FControl; }

QWindow* TAccessibleGraphic::window() const
{
    const QWidget* surface = isValid() ? FControl->Parent()->ClientPeer() : nullptr;
    return surface ? surface->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TAccessibleGraphic::parent() const
{
    return isValid() ? QAccessible::queryAccessibleInterface(FControl->Parent()->ClientPeer()) : nullptr;
}

QAccessibleInterface* TAccessibleGraphic::child(int Index) const
{
    if (Index < 0 || Index >= childCount())
        return nullptr;
    if (size_t(Index) >= FParts.size())
        FParts.resize(size_t(Index) + 1);
    QAccessible::Id& part = FParts[size_t(Index)];
    if (!part)
        if (TAccessiblePart* made = MakePart(Index)) {
            part = QAccessible::registerAccessibleInterface(made);
            made->Told().Remember(made);
        }
    return part ? QAccessible::accessibleInterface(part) : nullptr;
}

int TAccessibleGraphic::indexOfChild(const QAccessibleInterface* Child) const
{
    for (size_t i = 0; i < FParts.size(); ++i)
        if (FParts[i] && QAccessible::accessibleInterface(FParts[i]) == Child)
            return int(i);
    return -1;
}

QAccessibleInterface* TAccessibleGraphic::childAt(int X, int Y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* part = child(i); part && part->rect().contains(X, Y))
            return part;
    return nullptr;
}

void TAccessibleGraphic::RememberReading() { FTold.Remember(this); }

// Parts not made yet have been read by no one; a control off any surface
// is read by no one either.
void TAccessibleGraphic::AnnounceChanges()
{
    if (!isValid())
        return;
    FTold.Announce(this);
    for (QAccessible::Id id : FParts)
        if (auto* part = id ? static_cast<TAccessiblePart*>(QAccessible::accessibleInterface(id)) : nullptr)
            part->Told().Announce(part);
}

QRect TAccessibleGraphic::rect() const
{
    if (!isValid())
        return {};
    const QWidget* surface = FControl->Parent()->ClientPeer();
    return {surface->mapToGlobal(QPoint(FControl->Left(), FControl->Top())), QSize(FControl->Width(), FControl->Height())};
}

QAccessible::State TAccessibleGraphic::state() const
{
    QAccessible::State state;
    const QWidget* surface = isValid() ? FControl->Parent()->ClientPeer() : nullptr;
    state.invisible = !surface || !FControl->Visible() || !surface->isVisible();
    return state;
}

TAccessiblePart::TAccessiblePart(QAccessibleInterface* Whole, int Index)
    : FWhole(Whole)
    , FIndex(Index)
{
}

bool TAccessiblePart::isValid() const { return FWhole->isValid() && FIndex < FWhole->childCount(); }

TAccessibleSurface::TAccessibleSurface(QWidget* Widget, TWinControl* Control, QAccessible::Role Role)
    : QAccessibleWidget(Widget, Role)
    , FControl(Control)
{
}

std::vector<QAccessibleInterface*> TAccessibleSurface::Graphics() const
{
    std::vector<QAccessibleInterface*> graphics;
    for (int i = 0; FControl && i < FControl->ControlCount(); ++i)
        if (TControl* control = FControl->Controls(i); !qobject_cast<TWinControl*>(control))
            if (QAccessibleInterface* graphic = QAccessible::queryAccessibleInterface(control))
                graphics.push_back(graphic);
    return graphics;
}

int TAccessibleSurface::childCount() const { return int(Graphics().size()) + QAccessibleWidget::childCount(); }

QAccessibleInterface* TAccessibleSurface::child(int Index) const
{
    const std::vector<QAccessibleInterface*> graphics = Graphics();
    if (Index >= 0 && size_t(Index) < graphics.size())
        return graphics[size_t(Index)];
    return QAccessibleWidget::child(Index - int(graphics.size()));
}

int TAccessibleSurface::indexOfChild(const QAccessibleInterface* Child) const
{
    const std::vector<QAccessibleInterface*> graphics = Graphics();
    if (const auto it = std::find(graphics.begin(), graphics.end(), Child); it != graphics.end())
        return int(it - graphics.begin());
    const int index = QAccessibleWidget::indexOfChild(Child);
    return index < 0 ? -1 : index + int(graphics.size());
}

QAccessibleInterface* TAccessibleSurface::childAt(int X, int Y) const
{
    // Widgets lie above the graphic controls, later controls above earlier ones.
    for (int i = childCount() - 1; i >= 0; --i)
        if (QAccessibleInterface* found = child(i); found && !found->state().invisible && found->rect().contains(X, Y))
            return found;
    return nullptr;
}
