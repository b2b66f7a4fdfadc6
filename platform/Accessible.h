#pragma once
// Qt's accessibility for the controls, so that screen readers and other
// assistive tools can read what the program draws. Windowed controls are Qt
// widgets, which Qt reports itself; a graphic control has no widget, so the
// surface it is drawn on lists it among its children, before its widgets.
// A component says what it reports by registering an interface for its class.

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class TControl;
class TWinControl;

// The interface of Control: a graphic control, or the peer of a windowed one.
using TAccessibleMaker = QAccessibleInterface* (*)(TControl* Control);

// Qt asks Make for the controls of class ClassName, and of the classes
// derived from it that have no maker of their own.
void RegisterAccessible(const char* ClassName, TAccessibleMaker Make);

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
    // Parts have no place of their own on the screen: a point finds the control.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QRect rect() const override;
    QAccessible::State state() const override;
    void setText(QAccessible::Text, const QString&) override {}

protected:
    TControl* Control() const { return FControl; }
    // A part at Index, which this interface keeps; made by MakePart on first need.
    virtual QAccessibleInterface* MakePart(int) const { return nullptr; }

private:
    QPointer<TControl> FControl;
    mutable std::vector<QAccessible::Id> FParts;
};

// A part of a graphic control that is no control of its own, such as one
// switch of a row. Its control's interface keeps it; it is shown as part of
// the whole, within the whole's rectangle.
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

protected:
    int Index() const { return FIndex; }

private:
    QAccessibleInterface* FWhole;
    int FIndex;
};

// The surface of a windowed control: its graphic children that report
// anything, in child order, then its child widgets as Qt reports them.
class TAccessibleSurface : public QAccessibleWidget {
public:
    TAccessibleSurface(QWidget* Widget, TWinControl* Control);

    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;

private:
    std::vector<QAccessibleInterface*> Graphics() const;

    QPointer<TWinControl> FControl;
};
