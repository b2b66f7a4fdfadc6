// Keys go to the focused control once; the form sees them first only when it
// asks to; Enter and Esc press the Default and Cancel buttons unless the
// focused control takes them. Tab follows TabOrder and TabStop.

#include "Form.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Everything a key reached, in order: "form 13", "panel 13", "edit 13", "OK".
class KeyForm {
public:
    KeyForm(bool keyPreview, bool oneButtonForBoth)
    {
        Form.SetKeyPreview(keyPreview);
        Form.SetBounds(0, 0, 300, 200);
        Panel->SetParent(&Form);
        Edit->SetParent(Panel);
        Log(&Form, "form");
        Log(Panel, "panel");
        Log(Edit, "edit");
        if (oneButtonForBoth) {
            AddButton("Start", true, true);
        } else {
            AddButton("OK", true, false);
            AddButton("Cancel", false, true);
        }
    }

    void Show(TWinControl* focused)
    {
        Form.Show();
        focused->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focused->Peer());
    }

    // What a keyboard does: the key goes to the focused widget.
    void Press(Qt::Key key, QChar character)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    void AddButton(const char* caption, bool isDefault, bool isCancel)
    {
        auto* button = new TButton(&Form);
        button->SetParent(&Form);
        button->SetCaption(QString::fromLatin1(caption));
        button->SetDefault(isDefault);
        button->SetCancel(isCancel);
        button->SetOnClick([this, caption](TObject*) { Received << QString::fromLatin1(caption); });
        Buttons.push_back(button);
    }

    TForm Form{nullptr};
    TCustomPanel* Panel = new TCustomPanel(&Form);
    TEdit* Edit = new TEdit(&Form);
    std::vector<TButton*> Buttons;
    QStringList Received;
    QChar EditReplaces = u'\0', EditReplacement = u'\0';

private:
    void Log(TWinControl* control, const char* name)
    {
        control->SetOnKeyPress([this, control, name](TObject*, QChar& key) {
            Received << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(key.unicode());
            if (control == Edit && key == EditReplaces)
                key = EditReplacement;
        });
    }
};

struct KeyCase {
    const char* Name;
    bool KeyPreview;
    bool OneButtonForBoth;
    bool EditSwallowsEnter;
    Qt::Key Key;
    char Character;
    QStringList Received;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }

class KeyRoutingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRoutingTest, AKeyInAnEditInsideAPanelReachesWhoItShould)
{
    const KeyCase& c = GetParam();
    KeyForm keys(c.KeyPreview, c.OneButtonForBoth);
    if (c.EditSwallowsEnter)
        keys.EditReplaces = u'\r';
    keys.Show(keys.Edit);
    keys.Press(c.Key, QChar(c.Character));
    EXPECT_EQ(keys.Received, c.Received);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyRoutingTest,
    ::testing::Values(
        KeyCase{"EnterPressesDefault", false, false, false, Qt::Key_Return, '\r', {"edit 13", "OK"}},
        KeyCase{"EscPressesCancel", false, false, false, Qt::Key_Escape, '\x1b', {"edit 27", "Cancel"}},
        KeyCase{"LetterStaysInTheEdit", false, false, false, Qt::Key_A, 'a', {"edit 97"}},
        KeyCase{"PreviewEnter", true, false, false, Qt::Key_Return, '\r', {"form 13", "edit 13", "OK"}},
        KeyCase{"PreviewEsc", true, false, false, Qt::Key_Escape, '\x1b', {"form 27", "edit 27", "Cancel"}},
        KeyCase{"PreviewLetter", true, false, false, Qt::Key_A, 'a', {"form 97", "edit 97"}},
        KeyCase{"SwallowedEnterPressesNothing", false, false, true, Qt::Key_Return, '\r', {"edit 13"}},
        KeyCase{"SwallowedEnterStillPreviewed", true, false, true, Qt::Key_Return, '\r', {"form 13", "edit 13"}},
        KeyCase{"BothButtonTakesEnter", false, true, false, Qt::Key_Return, '\r', {"edit 13", "Start"}},
        KeyCase{"BothButtonTakesEsc", false, true, false, Qt::Key_Escape, '\x1b', {"edit 27", "Start"}}),
    RowName());

TEST(KeyTakersTest, AFocusedButtonTakesEnterItself)
{
    KeyForm keys(false, false);
    keys.Show(keys.Buttons[1]);
    keys.Press(Qt::Key_Return, u'\r');
    EXPECT_EQ(keys.Received, (QStringList{"Cancel"}));
}

TEST(KeyTakersTest, AKeyTheFocusedWidgetIgnoresReachesNoOtherControl)
{
    KeyForm keys(false, false);
    keys.Show(keys.Buttons[0]);
    keys.Press(Qt::Key_X, u'x'); // a push button has no use for letters; Qt hands it to the parents
    EXPECT_TRUE(keys.Received.isEmpty());
}

TEST(KeyTakersTest, AMemoTakesEnterButNotEsc)
{
    KeyForm keys(false, false);
    auto* memo = new TMemo(&keys.Form);
    memo->SetParent(&keys.Form);
    keys.Show(memo);
    keys.Press(Qt::Key_Return, u'\r');
    EXPECT_TRUE(keys.Received.isEmpty());
    EXPECT_EQ(memo->Lines()->Count(), 2);
    keys.Press(Qt::Key_Escape, u'\x1b');
    EXPECT_EQ(keys.Received, (QStringList{"Cancel"}));
}

// Records the key events the widget is given, ahead of every other filter.
class KeySpy : public QObject {
public:
    QList<std::pair<int, QString>> Seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            Seen.append({static_cast<QKeyEvent*>(e)->key(), static_cast<QKeyEvent*>(e)->text()});
        return false;
    }
};

TEST(KeySubstitutionTest, AReplacedCharacterKeepsTheKeyReallyPressed)
{
    KeyForm keys(false, false);
    keys.EditReplaces = u'a';
    keys.EditReplacement = u'A';
    keys.Show(keys.Edit);
    KeySpy spy;
    keys.Edit->Peer()->installEventFilter(&spy);
    keys.Press(Qt::Key_A, u'a');
    EXPECT_EQ(keys.Edit->Text(), "A");
    ASSERT_EQ(spy.Seen.size(), 2);
    EXPECT_EQ(spy.Seen.last(), std::make_pair(int(Qt::Key_A), QStringLiteral("A")));
}

class TabOrderTest : public ::testing::Test {
protected:
    TEdit* AddEdit(TWinControl* parent, const char* name)
    {
        auto* edit = new TEdit(&Form);
        edit->SetName(QString::fromLatin1(name));
        if (parent)
            edit->SetParent(parent);
        return edit;
    }
    // The controls Tab visits from the first one, until it comes round again.
    QStringList TabWalk(TWinControl* first)
    {
        Form.Show();
        first->SetFocus();
        QApplication::processEvents();
        QStringList walk;
        for (int i = 0; i < 10; ++i) {
            TWinControl* focused = nullptr;
            for (QWidget* w = QApplication::focusWidget(); w && !focused; w = w->parentWidget())
                focused = TWinControl::FromPeer(w);
            if (!walk.empty() && focused->Name() == walk.front())
                break;
            walk << focused->Name();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
        }
        return walk;
    }
    TForm Form{nullptr};
};

TEST_F(TabOrderTest, TabOrderIsThePlaceAmongWindowedSiblingsAndMovingRenumbers)
{
    TEdit* a = AddEdit(&Form, "A");
    auto* label = new TLabel(&Form);
    label->SetParent(&Form);
    TEdit* b = AddEdit(&Form, "B");
    TEdit* c = AddEdit(&Form, "C");
    auto orders = [&] { return std::vector<int>{a->TabOrder(), b->TabOrder(), c->TabOrder()}; };
    EXPECT_EQ(orders(), std::vector<int>({0, 1, 2}));
    c->SetTabOrder(0);
    EXPECT_EQ(orders(), std::vector<int>({1, 2, 0}));
    a->SetTabOrder(99);
    EXPECT_EQ(orders(), std::vector<int>({2, 1, 0}));
}

TEST_F(TabOrderTest, TabVisitsStopsInTabOrderDepthFirst)
{
    AddEdit(&Form, "First");
    auto* panel = new TCustomPanel(&Form);
    panel->SetParent(&Form);
    AddEdit(panel, "Inner1");
    TEdit* inner2 = AddEdit(panel, "Inner2");
    TEdit* last = AddEdit(&Form, "Last");
    AddEdit(&Form, "Skipped")->SetTabStop(false);
    auto* memo = new TMemo(&Form);
    memo->SetName(QStringLiteral("Memo"));
    memo->SetParent(&Form);
    inner2->SetTabOrder(0);
    last->SetTabOrder(0);
    EXPECT_EQ(TabWalk(last), (QStringList{"Last", "First", "Inner2", "Inner1", "Memo"}));
}

TEST_F(TabOrderTest, AShownFormFocusesItsFirstTabStop)
{
    AddEdit(&Form, "A");
    AddEdit(&Form, "B")->SetTabOrder(0);
    Form.Show();
    QApplication::processEvents();
    EXPECT_EQ(Form.ActiveControl()->Name(), "B");
}

TEST_F(TabOrderTest, AnOrderGivenBeforeTheParentApplies)
{
    TEdit* a = AddEdit(&Form, "A");
    TEdit* b = AddEdit(nullptr, "B");
    b->SetTabOrder(0);
    b->SetParent(&Form);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(TabWalk(b), (QStringList{"B", "A"}));
}

TEST_F(TabOrderTest, ALayoutsOrdersHoldInWhateverOrderTheControlsCome)
{
    RegisterStandardClasses();
    ReadLayout(&Form, R"(<object class="TForm" name="Tabs">
          <object class="TEdit" name="A"><TabOrder>2</TabOrder></object>
          <object class="TEdit" name="B"><TabOrder>1</TabOrder></object>
          <object class="TEdit" name="C"><TabOrder>0</TabOrder></object>
        </object>)",
        QStringLiteral("tabs.xml"));
    EXPECT_EQ(TabWalk(qobject_cast<TWinControl*>(Form.FindComponent(QStringLiteral("C")))), (QStringList{"C", "B", "A"}));
}

} // namespace
