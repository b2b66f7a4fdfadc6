#pragma once
// The monkey's hands on the Settings program's main window, shown maximised
// with its first activation done and the help window up: the pointer on the
// circles, the popups and anywhere else, clicks and double clicks, menu
// entries, the popups' buttons and close boxes, keys, the address box, the
// lists, and moving the activation between windows. Every action goes in as
// the window system's mouse and key events, or a menu's triggered action.

#include "Monkey.h"
#include "Seams.h"
#include "template.h"

#include <QPoint>
#include <QPointer>
#include <random>
#include <set>
#include <vector>

class QWidget;
class TBoardHighlight;
class TComboBox;
class TControl;
class TForm;
class TMenuItem;
class TPopupForm;

class TWindowMonkey : public TMonkeySession {
public:
    // Seed also draws the answers to message boxes.
    explicit TWindowMonkey(std::uint32_t Seed);
    ~TWindowMonkey() override;

    std::span<const TActionKind> Kinds() const override;
    QString Perform(const TMonkeyStep& Step) override;
    QStringList Broken(long long& Checked) override;

protected:
    // For a host of the same components: Form is its window, not yet shown.
    TWindowMonkey(std::uint32_t Seed, std::unique_ptr<TMainForm> Form);
    // Shows the window and waits for what its first activation brings up.
    virtual void Start();
    // A host's own actions, numbered after the main window's.
    virtual std::span<const TActionKind> HostKinds() const { return {}; }
    virtual QString PerformHostAction(int Kind, std::uint32_t Choice);
    virtual void CheckHost(QStringList& Broken, long long& Checked) const;
    // Whether the program may put up a message box of this caption.
    virtual bool Expected(const QString& BoxCaption) const;

    template <class T>
    T* Find(const char* Name) const
    {
        return qobject_cast<T*>(Form->FindComponent(QString::fromLatin1(Name)));
    }
    // The control is on a window the user sees.
    static bool Showing(const TControl* Control);
    // A click at the middle of the control, on whatever window is on top there.
    QString ClickOn(const TControl* Control, const char* What);
    std::uint32_t Answer() { return std::uint32_t(Answers()); }

    std::unique_ptr<TMainForm> Form;

private:
    QString Act(int Kind, std::uint32_t Choice);
    // The window the pointer is on at a screen point, as the window system
    // finds it: every other window stands above the main window. Null on a
    // window's frame, which the window system keeps to itself.
    QWidget* WindowAt(QPoint Global) const;
    bool MoveTo(QPoint Global);
    bool Click(QPoint Global, bool Twice = false);
    // A key as the keyboard sends it: to the focused widget.
    void Press(int Key, const QString& Text = {});

    QString MoveToCircle(std::uint32_t Choice, bool Click, bool Twice);
    QString MoveAnywhere(std::uint32_t Choice);
    QString MoveIntoPopup(std::uint32_t Choice);
    QString ClickJumper(std::uint32_t Choice);
    QString ChooseMenuEntry(std::uint32_t Choice);
    QString PressPopupButton(std::uint32_t Choice);
    QString CloseAWindow(std::uint32_t Choice);
    QString PressEscape();
    QString TypeAddress(std::uint32_t Choice);
    QString PickFromList(std::uint32_t Choice);
    QString TypeIntoList(std::uint32_t Choice);
    QString Activate(std::uint32_t Choice);
    QString PressSupportButton(std::uint32_t Choice);

    std::vector<TForm*> ShownForms(bool MainToo) const;
    std::vector<TPopupForm*> ShownPopups() const;
    std::vector<TBoardHighlight*> Highlights() const;
    std::vector<TComboBox*> ShownLists() const;
    bool FocusInto(const TControl* Control) const;

    void CheckPopups(QStringList& Broken, long long& Checked) const;
    void CheckListsAndDrawings(QStringList& Broken, long long& Checked) const;
    void CheckIRQRow(QStringList& Broken, long long& Checked);
    void CheckAddress(QStringList& Broken, long long& Checked) const;
    void CheckMessageBoxes(QStringList& Broken, long long& Checked) const;

    TestMessageBoxes Boxes;
    TestCursorPos Cursor{{0, 0}};
    std::mt19937 Answers;
    std::unique_ptr<TestMainForm> MainGuard;
    // Keys have gone into the address box since the last Enter there.
    bool AddressTyped = false;
    bool IRQRowBuilt = false;
    mutable std::vector<TActionKind> AllKinds;
};
