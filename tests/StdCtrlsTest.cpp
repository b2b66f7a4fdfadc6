// The standard controls: the string list, label sizes in the window font,
// the combo box's user-only change events, memos' inner widgets, the status
// bar, and the clicks of buttons and check boxes.

#include "ComCtrls.h"
#include "Exceptions.h"
#include "Form.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Seams.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Drives the controls through their own methods or an XML layout and then looks at the other side:
// the Qt widget that Peer() returns, the bounds, or a painted image. User actions are imitated
// with key events, button clicks and mouse events sent to the window. Handlers append to lists or
// counters, so a test can check how often, in which order and with what state a notice came. A
// rule that runs through the control tests is that writes by code raise no change event while the
// user's own actions do. Several fixtures take their rows from tables, and the last tests cover
// exceptions thrown from click handlers.
TEST(StringsTest, EditsCountAndLookUpWithoutCase)
{
    TStrings list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add(QStringLiteral("IRQ2"));
    list.Add(QStringLiteral("IRQ5"));
    list.Insert(0, QStringLiteral("None"));
    list.SetStrings(2, QStringLiteral("IRQ7"));
    list.SetStrings(2, QStringLiteral("IRQ7")); // unchanged: no notice
    EXPECT_EQ(list.Items(), (QStringList{"None", "IRQ2", "IRQ7"}));
    // The lookup ignores case, so "irq2" finds the entry at 1, where the insert at 0 has pushed
    // it. A missing text gives -1 and raises nothing.
    EXPECT_EQ(list.IndexOf(QStringLiteral("irq2")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("IRQ9")), -1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    // Two adds, the insert, the write that changed "IRQ5" to "IRQ7" and the delete make five.
    // Lookups and reads count for nothing.
    EXPECT_EQ(changes, 5);
}

// Updates nest: the end of the inner one stays silent, and the end of the outer one calls OnChange
// a single time for the three edits. OnReplace is not called for the SetStrings made inside, so a
// listener has to take the whole list anew from OnChange.
TEST(StringsTest, AnUpdateTellsOfItsChangesOnceAtItsOutermostEnd)
{
    TStrings list;
    list.Add(QStringLiteral("first"));
    int changes = 0, replaced = 0;
    list.OnChange = [&] { ++changes; };
    list.OnReplace = [&](int) { ++replaced; };
    {
        const TStringsUpdate outer(list);
        {
            const TStringsUpdate inner(list);
            list.Add(QStringLiteral("second"));
            list.SetStrings(0, QStringLiteral("one"));
        }
        list.Add(QStringLiteral("third"));
        // Still zero after the inner scope has closed, which shows that the scopes are counted and
        // the first one to end does not release the notice.
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(list.Items(), (QStringList{"one", "second", "third"}));
    {
        // An update in which nothing was edited must end without a notice, so the count stays at
        // 1.
        const TStringsUpdate nothing(list);
    }
    EXPECT_EQ(changes, 1);
}

TEST(StringsTest, TextEndsEveryLineWithABreakAndSplitsAtAnyBreak)
{
    TStrings list;
    // The text mixes the three kinds of break. Two "\r\n" in a row leave an empty entry between
    // them, and the closing "\r" ends "fourth" without opening a fifth entry.
    list.SetText(QStringLiteral("first\r\n\r\nthird\nfourth\r"));
    EXPECT_EQ(list.Items(), (QStringList{"first", "", "third", "fourth"}));
    // Reading back writes "\r\n" after each entry, the last included, whichever break was read.
    // Splitting that text again gives the same entries, because a final break adds none.
    EXPECT_EQ(list.Text(), "first\r\n\r\nthird\r\nfourth\r\n");
    TStrings copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Items(), list.Items());
}

TEST(StringsTest, AnIndexOutOfBoundsIsAListError)
{
    TStrings list;
    list.Add(QStringLiteral("only"));
    // With one entry, 2 lies beyond the end even as a place to insert.
    EXPECT_THROW(list.Insert(2, {}), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    try {
        list.Strings(1);
        // Reached only if the read raised nothing. The catch below then checks that the message
        // carries the index asked for, here 1.
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (1)");
    }
}

// The height is ascent plus descent, 11 + 2 = 13. The label tests below count on these 13 pixels,
// so a different font on the test machine shows up here first.
TEST(WindowFontTest, TheClassicFaceIsThirteenPixelsHigh)
{
    const QFontMetrics metrics(TFont().ToQFont());
    EXPECT_EQ(metrics.height(), 13);
    EXPECT_EQ(metrics.ascent(), 11);
    EXPECT_EQ(metrics.descent(), 2);
}

struct LabelCase {
    const char* Name;
    const char* Caption;
    // The expected width in pixels. Two digits take twice the width of one: "2" is 6 wide and "15"
    // is 12.
    int Width;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.Name; }

class LabelSizeTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelSizeTest, AnAutoSizedLabelIsAsWideAsItsTextAndAsHighAsTheFont)
{
    TCustomPanel panel(nullptr);
    auto* label = new TLabel(&panel);
    label->SetParent(&panel);
    label->SetCaption(QString::fromLatin1(GetParam().Caption));
    EXPECT_EQ(label->Width(), GetParam().Width);
    EXPECT_EQ(label->Height(), 13);
}

INSTANTIATE_TEST_SUITE_P(LayoutLabels, LabelSizeTest,
    ::testing::Values(LabelCase{"Two", "2", 6}, LabelCase{"Fifteen", "15", 12}, LabelCase{"Inp", "INP", 18},
        LabelCase{"Ien", "IEN", 18}, LabelCase{"Slot8", "SLOT 8", 37}, LabelCase{"Wait", "WAIT", 28}),
    RowName());

// The bounds put the right edge at 100 + 60 = 160. "WAIT" is 28 pixels wide, so the label shrinks
// to that and its left edge moves to 160 - 28 = 132. The bounds must be set before the caption,
// since they supply the edge that is kept.
TEST(LabelTest, ARightJustifiedLabelKeepsItsRightEdge)
{
    TCustomPanel panel(nullptr);
    auto* label = new TLabel(&panel);
    label->SetParent(&panel);
    label->SetBounds(100, 40, 60, 13);
    label->SetAlignment(taRightJustify);
    label->SetCaption(QStringLiteral("WAIT"));
    EXPECT_EQ(label->BoundsRect(), (TRect{132, 40, 160, 53}));
}

TEST(LabelTest, TheParentShowsAroundTheLetters)
{
    TCustomPanel panel(nullptr);
    // Without the bevel the panel's surface is plain yellow, so no edge line is counted as ink.
    panel.SetBevelOuter(bvNone);
    panel.SetColor(clYellow);
    panel.SetBounds(0, 0, 60, 20);
    auto* label = new TLabel(&panel);
    label->SetParent(&panel);
    label->SetCaption(QStringLiteral("WAIT"));
    const QImage image = panel.PaintToImage();
    // The label was never moved from the panel's corner, so its own coordinates serve as image
    // coordinates. Its 28 by 13 pixels are sorted into background and the rest. A label that
    // filled its own background in another colour would leave no yellow at all.
    int yellow = 0, ink = 0;
    for (int y = 0; y < label->Height(); ++y)
        for (int x = 0; x < label->Width(); ++x)
            ++(image.pixel(x, y) == qRgb(255, 255, 0) ? yellow : ink);
    EXPECT_GT(ink, 20);
    EXPECT_GT(yellow, ink);
}

// The form that the layout below fills. Its constructor publishes the handler under the name the
// layout gives in OnChange, so both registrations are done before ReadLayout runs. Q_OBJECT in a
// source file needs the moc output included at the end of that file.
class TComboForm : public TForm {
    Q_OBJECT
public:
    explicit TComboForm(TComponent* Owner)
        : TForm(Owner)
    {
        RegisterStandardClasses();
        Publish(QStringLiteral("BoxChange"), &TComboForm::BoxChange);
    }
    // Notes index and text as they stand during the call. An entry such as "3 IRQ5" therefore also
    // proves that both were up to date before the handler ran.
    void BoxChange(TObject*) { Changes << QStringLiteral("%1 %2").arg(Box()->ItemIndex()).arg(Box()->Text()); }
    // Looks the box up by name at each call, so the result is null until the layout has been read.
    TComboBox* Box() const { return qobject_cast<TComboBox*>(FindComponent(QStringLiteral("IRQBox"))); }
    QStringList Changes;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReadLayout(&Form, R"(<object class="TComboForm" name="Form1">
              <object class="TComboBox" name="IRQBox">
                <Left>20</Left><Top>21</Top><Width>205</Width><ItemHeight>13</ItemHeight>
                <Items><item>None</item><item>IRQ2</item><item>IRQ3</item><item>IRQ5</item></Items>
                <OnChange>BoxChange</OnChange>
              </object>
            </object>)",
            QStringLiteral("combo.xml"));
        // The pointers are fetched after the layout is read, because the box does not exist
        // before. The cast is unchecked and relies on the peer of a TComboBox being a QComboBox.
        Box = Form.Box();
        Combo = static_cast<QComboBox*>(Box->Peer());
    }
    // Keys go to the focused widget, so the form must be shown and the focus settled first;
    // processing the events lets the activation arrive. The assertion leaves only this helper, and
    // the calling test runs on after a failure.
    void ShowFocused()
    {
        Form.Show();
        Box->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Combo);
    }
    // sendEvent delivers at once, so the handlers have run by the time this returns.
    void Press(QWidget* widget, Qt::Key key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
    }
    // Qt's key codes for ASCII letters and digits equal their upper-case characters, so 'x' is
    // sent as Key_X while the event's text keeps the small letter. The focused widget is asked for
    // again before each key.
    void Type(const QString& text)
    {
        for (QChar c : text)
            Press(QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c));
    }
    TComboForm Form{nullptr};
    TComboBox* Box = nullptr;
    QComboBox* Combo = nullptr;
};

// Selecting, writing a text that matches no entry, adding an entry and clearing the selection are
// all done by code, so the form's log stays empty. The count of 5 is the layout's four plus
// "IRQ7"; the text "IRQ9" added none.
TEST_F(ComboBoxTest, StartsWithoutSelectionAndCodeWritesRaiseNothing)
{
    EXPECT_EQ(Box->ItemIndex(), -1);
    EXPECT_EQ(Box->Text(), "");
    EXPECT_EQ(Box->Items()->Count(), 4);
    Box->SetItemIndex(2);
    EXPECT_EQ(Box->Text(), "IRQ3");
    Box->SetText(QStringLiteral("IRQ9"));
    Box->Items()->Add(QStringLiteral("IRQ7"));
    Box->SetItemIndex(-1);
    EXPECT_TRUE(Form.Changes.isEmpty());
    EXPECT_EQ(Combo->count(), 5);
}

// The rewritten entry 2 is the selected one, so the text shown must follow it while the index
// stays. Entry 0 is rewritten as well, to show that a change elsewhere leaves the selection alone.
TEST_F(ComboBoxTest, RewritingAnEntryKeepsTheSelectionAndShowsTheNewText)
{
    Box->SetItemIndex(2);
    Box->Items()->SetStrings(2, QStringLiteral("IRQ3 (shared)"));
    Box->Items()->SetStrings(0, QStringLiteral("Off"));
    EXPECT_EQ(Box->ItemIndex(), 2);
    EXPECT_EQ(Box->Text(), "IRQ3 (shared)");
    EXPECT_EQ(Combo->itemText(0), "Off");
    EXPECT_TRUE(Form.Changes.isEmpty());
}

TEST_F(ComboBoxTest, PickingFromTheOpenListRaisesOnChangeOnce)
{
    ShowFocused();
    Combo->showPopup();
    QAbstractItemView* list = Combo->view();
    // Moving the current row does not pick it yet; the Return sent to the list does. Row 3 is
    // "IRQ5", and the log must hold that single pick.
    list->setCurrentIndex(list->model()->index(3, 0));
    Press(list, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Form.Changes, (QStringList{"3 IRQ5"}));
}

// From no selection, at -1, the first Down goes to entry 0 and the second to entry 1. Each step
// counts as a pick by the user and is reported.
TEST_F(ComboBoxTest, ArrowKeysOnTheClosedBoxPickTheNextEntry)
{
    ShowFocused();
    Press(Combo, Qt::Key_Down);
    Press(Combo, Qt::Key_Down);
    EXPECT_EQ(Form.Changes, (QStringList{"0 None", "1 IRQ2"}));
}

// The index is worked out anew after each key. "IRQ" is only the beginning of several entries and
// gives -1, "IRQ5" equals entry 3, and the "x" after it brings back -1.
TEST_F(ComboBoxTest, TypingRaisesOnChangePerKeyAndSelectsOnlyAnExactMatch)
{
    ShowFocused();
    Type(QStringLiteral("IRQ5x"));
    EXPECT_EQ(Form.Changes, (QStringList{"-1 I", "-1 IR", "-1 IRQ", "3 IRQ5", "-1 IRQ5x"}));
    Press(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Form.Changes.size(), 5); // Enter neither picks nor adds an entry
    EXPECT_EQ(Combo->count(), 4);
    EXPECT_EQ(Box->Text(), "IRQ5x");
}

// Turns a message into a log entry; an empty result means that it is not logged. A button release
// has no case here, so it leaves no trace in the expected lists.
QString MouseEntry(const TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        return QStringLiteral("enter");
    case CM_MOUSELEAVE:
        return QStringLiteral("leave");
    case WM_LBUTTONDOWN:
        return QStringLiteral("down %1,%2").arg(LParamX(m.LParam)).arg(LParamY(m.LParam));
    default:
        return {};
    }
}

// Logs the mouse messages that reach a control's WndProc, then hands each one on so that the
// control behaves as usual. Being a template, it cannot carry Q_OBJECT, and the log is therefore a
// plain member.
template <class Control>
class TLogging : public Control {
public:
    using Control::Control;
    QStringList Messages;

protected:
    void WndProc(TMessage& m) override
    {
        if (const QString entry = MouseEntry(m); !entry.isEmpty())
            Messages << entry;
        Control::WndProc(m);
    }
};

// Make returns the control as a plain TWinControl, which has no log, so it passes the address of
// the log out through its second parameter. That address is good only while the control lives.
struct InnerWidgetCase {
    const char* Name;
    std::function<TWinControl*(TComponent*, QStringList*&)> Make;
};

template <class Control>
InnerWidgetCase Case(const char* name)
{
    return {name, [](TComponent* owner, QStringList*& log) {
                auto* control = new TLogging<Control>(owner);
                log = &control->Messages;
                return control;
            }};
}

void PrintTo(const InnerWidgetCase& c, std::ostream* os) { *os << c.Name; }

class InnerWidgetMouseTest : public ::testing::TestWithParam<InnerWidgetCase> {};

// Through the window system, as a real mouse would: Qt's enter and leave
// tracking then runs as it does on screen.
TEST_P(InnerWidgetMouseTest, TheMouseOnAnInnerWidgetReachesTheControl)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    QStringList* log = nullptr;
    TWinControl* control = GetParam().Make(&form, log);
    control->SetParent(&form);
    control->SetBounds(40, 30, 120, 80);
    form.Show();
    QApplication::processEvents();
    // In coordinates of the form's client area. The control stands at 40,30, so this point is 90 -
    // 40 = 50 and 60 - 30 = 30 inside it, the "50,30" expected in the log.
    const QPoint inside(90, 60);
    // If the point hit the control's own peer, the test would pass without showing anything about
    // inner widgets, so it stops here.
    ASSERT_NE(TWinControl::FromPeer(form.ClientPeer()->childAt(inside)), control) << "the point lies on no inner widget";
    QWindow* window = form.Window()->windowHandle();
    // The events go to the top-level window, whose origin may differ from that of the client area,
    // so this offset is added to each point.
    const QPoint origin = form.ClientPeer()->mapTo(form.Window(), QPoint(0, 0));
    // Qt drops a move to where the pointer already is, where an earlier
    // test may have left it.
    QTest::mouseMove(window, origin + QPoint(5, 5));
    QTest::mouseMove(window, origin + QPoint(10, 10));
    QTest::mouseMove(window, origin + inside);
    QTest::mousePress(window, Qt::LeftButton, {}, origin + inside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, origin + inside);
    QTest::mouseMove(window, origin + QPoint(10, 10));
    // One "enter" and one "leave", although the pointer crossed onto a widget inside the control.
    // The press is given relative to the control and not to the inner widget.
    EXPECT_EQ(*log, (QStringList{"enter", "down 50,30", "leave"}));
}

INSTANTIATE_TEST_SUITE_P(Editors, InnerWidgetMouseTest,
    ::testing::Values(Case<TMemo>("Memo"), Case<TRichEdit>("RichEdit"), Case<TComboBox>("ComboBox")),
    RowName());

// A costly widget inside a panel that stays hidden is made only when it comes
// to show, holding what was written to its control meanwhile.
class WaitingPeerTest : public ::testing::Test {
protected:
    WaitingPeerTest()
    {
        // Hidden before it gets its parent, so at no moment does the panel show inside the form.
        Panel->SetVisible(false);
        Panel->SetParent(&Form);
        Button->SetParent(Panel);
    }
    template <class T>
    T* AddToPanel()
    {
        auto* control = new T(&Form);
        control->SetParent(Panel);
        return control;
    }
    // Declared ahead of the panel and the button because their initializers pass it as owner;
    // members are built in the order of declaration.
    TForm Form{nullptr};
    TCustomPanel* Panel = new TCustomPanel(&Form);
    TButton* Button = new TButton(&Form);
};

TEST_F(WaitingPeerTest, AnEditIsMadeWhenItsPanelShowsWithWhatItWasGiven)
{
    auto* edit = AddToPanel<TEdit>();
    QStringList changes;
    edit->SetOnChange([&](TObject*) { changes << edit->Text(); });
    edit->SetBounds(5, 6, 50, 21);
    // The limit is set before the text, so "12345" is cut to "123" while no widget exists yet to
    // do the cutting.
    edit->SetMaxLength(3);
    edit->SetText(QStringLiteral("12345"));
    EXPECT_FALSE(edit->HandleAllocated());
    EXPECT_EQ(edit->Text(), "123");

    // Form.Show() is never called here. Turning on the panel's visibility inside the form is
    // enough to have the widget made.
    Panel->SetVisible(true);
    ASSERT_TRUE(edit->HandleAllocated());
    auto* line = qobject_cast<QLineEdit*>(edit->Peer());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "123");
    EXPECT_EQ(line->maxLength(), 3);
    EXPECT_EQ(line->parentWidget(), Panel->ClientPeer());
    EXPECT_EQ(line->geometry(), QRect(5, 6, 50, 21));
    EXPECT_EQ(line->palette().color(QPalette::Base), ToQColor(clWindow));
    EXPECT_TRUE(line->focusPolicy() & Qt::TabFocus);
    // The widget made late still takes its place in the tab order, right after the button that was
    // put into the panel before it.
    EXPECT_EQ(Button->Peer()->nextInFocusChain(), line);
    QTest::keyClick(line, Qt::Key_Backspace);
    // The single entry comes from the key press. Neither SetText nor the filling of the new widget
    // may call OnChange.
    EXPECT_EQ(changes, QStringList{"12"});
}

// Outside a window nothing shows, whatever its own visibility.
TEST_F(WaitingPeerTest, NothingOutsideAWindowIsMadeUntilItIsPutInOne)
{
    auto* waiting = AddToPanel<TEdit>();
    // Takes the hidden panel, with its waiting edit, out of the form. It is never put back, so
    // that edit is still unmade at the end, while the other is made as soon as its panel joins the
    // form.
    Panel->SetParent(nullptr);
    auto* loose = new TCustomPanel(&Form);
    auto* edit = new TEdit(&Form);
    edit->SetParent(loose);
    EXPECT_FALSE(waiting->HandleAllocated());
    EXPECT_FALSE(edit->HandleAllocated());

    loose->SetParent(&Form);
    ASSERT_TRUE(edit->HandleAllocated());
    EXPECT_EQ(edit->Peer()->parentWidget(), loose->ClientPeer());
    EXPECT_FALSE(waiting->HandleAllocated());
}

// The entries can be filled and rewritten without a widget. Setting the selection needs one, so it
// is made at once, although the panel is still hidden.
TEST_F(WaitingPeerTest, AComboBoxKeepsOnlyItsListAndAnyQuestionMakesIt)
{
    auto* box = AddToPanel<TComboBox>();
    box->Items()->Add(QStringLiteral("None"));
    box->Items()->Add(QStringLiteral("IRQ2"));
    box->Items()->SetStrings(1, QStringLiteral("IRQ3"));
    EXPECT_FALSE(box->HandleAllocated());

    box->SetItemIndex(1);
    ASSERT_TRUE(box->HandleAllocated());
    auto* combo = qobject_cast<QComboBox*>(box->Peer());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    // With a completer, typing "I" could be filled up to an entry, and the typing test above
    // expects the bare letters.
    EXPECT_EQ(combo->completer(), nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(box->Text(), "IRQ3");
    EXPECT_EQ(combo->parentWidget(), Panel->ClientPeer());
}

TEST(MemoTest, LinesFillTheEditorAndTheUsersTextComesBack)
{
    TMemo memo(nullptr);
    // Written before the editor is first asked for, so the text must be there when Peer() returns
    // it. Qt's plain text has "\n" where the lines were given with "\r\n".
    memo.Lines()->SetText(QStringLiteral("one\r\ntwo"));
    auto* editor = static_cast<QPlainTextEdit*>(memo.Peer());
    EXPECT_EQ(editor->toPlainText(), "one\ntwo");
    editor->appendPlainText(QStringLiteral("three"));
    EXPECT_EQ(memo.Lines()->Items(), (QStringList{"one", "two", "three"}));
    editor->clear();
    // An empty Qt document still has one block, but the memo must report no lines.
    EXPECT_EQ(memo.Lines()->Count(), 0);
}

// The empty item becomes an empty line, seen as two "\n" in a row, and no break follows the last
// line. The scroll bars are given by the name of their value.
TEST(MemoTest, ALayoutGivesLinesAsItemsAndScrollBarsByName)
{
    RegisterStandardClasses();
    TForm form(nullptr);
    ReadLayout(&form, R"(<object class="TForm" name="Form1">
          <object class="TMemo" name="StatusMemo">
            <ReadOnly>True</ReadOnly><ScrollBars>ssVertical</ScrollBars>
            <Lines><item>Wait State first.</item><item/><item>Slot 8 next.</item></Lines>
          </object>
        </object>)",
        QStringLiteral("memo.xml"));
    auto* memo = qobject_cast<TMemo*>(form.FindComponent(QStringLiteral("StatusMemo")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Document()->toPlainText(), "Wait State first.\n\nSlot 8 next.");
}

TEST(MemoTest, ReadOnlyWrappingAndScrollBarsReachTheEditor)
{
    TRichEdit rich(nullptr);
    // Fetched before the setters run, so they have to act on an editor that already exists. The
    // two checks that follow pin the defaults: wrapping on, no scroll bar.
    auto* editor = static_cast<QTextEdit*>(rich.Peer());
    EXPECT_TRUE(rich.WordWrap());
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    rich.SetReadOnly(true);
    rich.SetWordWrap(false);
    rich.SetScrollBars(ssBoth);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(rich.Document(), editor->document());
}

TEST(StatusBarTest, APanelWithoutBevelIsAPlainField)
{
    TForm form(nullptr);
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    EXPECT_EQ(bar->Align(), alBottom);
    // A new bar is aligned to the bottom. The alignment is taken off before the bounds are set, so
    // that the bounds given are the ones kept: 100 + 19 = 119 at the lower edge.
    bar->SetAlign(alNone);
    bar->SetBounds(0, 100, 200, 19);
    TStatusPanel* panel = bar->Panels()->Add();
    panel->SetBevel(pbNone);
    EXPECT_EQ(bar->Panels()->Count(), 1);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 100, 200, 119}));
    auto* field = bar->Peer()->findChild<QLabel*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->frameShape(), QFrame::NoFrame);
}

// The layout starts the box checked. The user's click unchecks it, and the handler already reads
// false, so the state changes before OnClick. Checking it again by code reaches the widget but
// adds nothing to the list.
TEST(CheckBoxTest, TheUsersClickChangesTheBoxBeforeOnClickAndWritesRaiseNothing)
{
    RegisterStandardClasses();
    TForm form(nullptr);
    ReadLayout(&form, R"(<object class="TForm" name="Form1">
          <object class="TCheckBox" name="FailBox"><Caption>Converter fails</Caption><Checked>True</Checked></object>
        </object>)",
        QStringLiteral("check.xml"));
    auto* check = qobject_cast<TCheckBox*>(form.FindComponent(QStringLiteral("FailBox")));
    ASSERT_NE(check, nullptr);
    auto* box = static_cast<QCheckBox*>(check->Peer());
    EXPECT_EQ(box->text(), "Converter fails");
    EXPECT_TRUE(box->isChecked());
    QList<bool> seen;
    check->SetOnClick([&](TObject*) { seen << check->Checked(); });
    box->click();
    EXPECT_EQ(seen, QList<bool>{false});
    check->SetChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(seen.size(), 1);
}

// Make gives back the common base class, so one test body serves both kinds of button.
struct ClickCase {
    const char* Name;
    std::function<TWinControl*(TComponent*)> Make;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.Name; }

class ClickExceptionTest : public ::testing::TestWithParam<ClickCase> {};

// Qt's signals cannot carry an exception through its loop.
TEST_P(ClickExceptionTest, AnExceptionFromTheHandlerEndsInTheReport)
{
    // Must stand before the click, since it collects the message that the exception ends in.
    const TestMessageBoxes reports;
    TForm form(nullptr);
    TWinControl* control = GetParam().Make(&form);
    control->SetOnClick([](TObject*) { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); });
    // click() runs the handler before it returns, so the report can be checked on the next line.
    // Both peers are used through QAbstractButton, the base that has click().
    static_cast<QAbstractButton*>(control->Peer())->click();
    // Stops the test when there is no report, because the next line reads the first one.
    ASSERT_EQ(reports.Shown.size(), 1);
    EXPECT_EQ(reports.Shown[0].Text, "'x' is not a valid integer value");
}

INSTANTIATE_TEST_SUITE_P(Controls, ClickExceptionTest,
    ::testing::Values(ClickCase{"Button", [](TComponent* owner) -> TWinControl* { return new TButton(owner); }},
                      ClickCase{"CheckBox", [](TComponent* owner) -> TWinControl* { return new TCheckBox(owner); }}),
    RowName());

} // namespace

#include "StdCtrlsTest.moc"
