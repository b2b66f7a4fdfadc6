#pragma once
// Qt's accessibility for the controls, so that screen readers and other
// assistive tools can read what the program draws. Windowed controls are Qt
// widgets, which Qt reports itself; a graphic control has no widget, so the
// surface it is drawn on lists it among its children, before its widgets.
// A component says what it reports by registering an interface for its class.
//
// On Linux a screen reader reads over AT-SPI, whose bridge carries an
// interface's name, description, role, states, relations and actions, but
// not its Value text: what a control shows is said in those.

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class TAccessiblePart;
class TControl;
class TWinControl;

// The interface of Control: a graphic control, or the peer of a windowed one.
using TAccessibleMaker = QAccessibleInterface* (*)(TControl* Control);

// Qt asks Make for the controls of class ClassName, and of the classes
// derived from it that have no maker of their own. The first registration
// also makes the platform's own labels and value boxes known.
void RegisterAccessible(const char* ClassName, TAccessibleMaker Make);

// Control may show something else now. If a screen reader has read it, it
// hears what changed since: the name, the description or the checked state,
// of the control and of its parts. A control no reader has read costs nothing.
void AccessibleChanged(TControl* Control);

// A graphic control that takes the focus in its parent's stead (one of the
// parts its parent steps through) has it now: a reader hears it there.
void AccessibleFocused(TControl* Control);

// What screen readers were last told of an interface, so that they hear
// what changed since.
class TToldReading {
public:
    void Remember(QAccessibleInterface* Interface);
    void Announce(QAccessibleInterface* Interface);

private:
    QString FName, FDescription;
    bool FChecked = false;
};

// A graphic control, placed on its parent's surface. Hidden, it says so.
class TAccessibleGraphic : public QAccessibleInterface {
public:
    explicit TAccessibleGraphic(TControl* Control);
    ~TAccessibleGraphic() override;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int Index) const override;
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* Child) const override;
    // The part under the point; none where the control has no parts there.
    QAccessibleInterface* childAt(int X, int Y) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    void setText(QAccessible::Text, const QString&) override {}

    // Takes what the control shows as told.
    void RememberReading();
    // Tells what changed since it was last told.
    void AnnounceChanges();

protected:
    TControl* Control() const { return FControl; }
    // A part at Index, which this interface keeps; made by MakePart on first need.
    virtual TAccessiblePart* MakePart(int) const { return nullptr; }

private:
    QPointer<TControl> FControl;
    // Control, also once it is gone.
    const TControl* FMadeFor;
    mutable std::vector<QAccessible::Id> FParts;
    TToldReading FTold;
};

// A part of a graphic control that is no control of its own, such as one
// switch of a row. Its control's interface keeps it; unless it knows its own
// box, it is shown as the whole's rectangle.
class TAccessiblePart : public QAccessibleInterface {
public:
    TAccessiblePart(QAccessibleInterface* Whole, int Index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FWhole->window(); }
    QAccessibleInterface* parent() const override { return FWhole; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QRect rect() const override { return FWhole->rect(); }
    QAccessible::State state() const override { return FWhole->state(); }
    void setText(QAccessible::Text, const QString&) override {}

    TToldReading& Told() { return FTold; }

protected:
    int Index() const { return FIndex; }

private:
    QAccessibleInterface* FWhole;
    int FIndex;
    TToldReading FTold;
};

// The surface of a windowed control: its graphic children that report
// anything, in child order, then its child widgets as Qt reports them.
class TAccessibleSurface : public QAccessibleWidget {
public:
    TAccessibleSurface(QWidget* Widget, TWinControl* Control, QAccessible::Role Role = QAccessible::Client);

    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;

protected:
    TWinControl* Control() const { return FControl; }

private:
    std::vector<QAccessibleInterface*> Graphics() const;

    QPointer<TWinControl> FControl;
};
