// The layout reader: creation order, properties in stored order, references
// resolved after the whole tree, handlers bound by name, and every kind of
// fault reported with the file, the component and the item.

#include "Exceptions.h"
#include "Form.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList Log;

class TRecorder : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(int First READ First WRITE SetFirst)
    Q_PROPERTY(int Second READ Second WRITE SetSecond)
    Q_PROPERTY(TControl* Buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
public:
    using TGraphicControl::TGraphicControl;
    int First() const { return FFirst; }
    void SetFirst(int v) { FFirst = v; Log << Name() + ".First"; }
    int Second() const { return FSecond; }
    void SetSecond(int v) { FSecond = v; Log << Name() + ".Second"; }
    TControl* Buddy() const { return FBuddy; }
    void SetBuddy(TControl* v) { FBuddy = v; Log << Name() + ".Buddy"; }
    QStringList Items() const { return FItems; }
    void SetItems(const QStringList& v) { FItems = v; }
    void Loaded() override { Log << Name() + ".Loaded:" + (IsLoading() ? "loading" : "done"); }

private:
    int FFirst = 0, FSecond = 0;
    TControl* FBuddy = nullptr;
    QStringList FItems;
};

class TTestForm : public TForm {
    Q_OBJECT
public:
    explicit TTestForm(TComponent* Owner)
        : TForm(Owner)
    {
        RegisterStandardClasses();
        RegisterComponentClass<TRecorder>();
        RegisterComponentClass<TCustomPanel>();
        Publish(QStringLiteral("Clicked"), &TTestForm::Clicked);
        Publish(QStringLiteral("Closing"), &TTestForm::Closing);
    }
    void Clicked(TObject* Sender) { Log << "Clicked:" + static_cast<TComponent*>(Sender)->Name(); }
    void Closing(TObject*, TCloseAction& Action) { Action = caNone; }
};

class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    void Read(const QString& body)
    {
        const QString xml = "<object class=\"TTestForm\" name=\"Form1\">" + body + "</object>";
        ReadLayout(&Form, xml.toUtf8(), QStringLiteral("test.xml"));
    }
    TTestForm Form{nullptr};
};

TEST_F(LayoutReaderTest, CreatesDepthFirstInStoredOrderAndAppliesPropertiesInOrder)
{
    Read(R"(<object class="TCustomPanel" name="Panel">
              <object class="TRecorder" name="Inner"><Second>2</Second><First>1</First></object>
            </object>
            <object class="TRecorder" name="Outer"><First>3</First><Left>7</Left></object>)");
    ASSERT_EQ(Form.ComponentCount(), 3);
    EXPECT_EQ(Form.Components(0)->Name(), "Panel");
    EXPECT_EQ(Form.Components(1)->Name(), "Inner");
    EXPECT_EQ(Form.Components(2)->Name(), "Outer");
    auto* panel = qobject_cast<TWinControl*>(Form.Components(0));
    ASSERT_EQ(panel->ControlCount(), 1);
    EXPECT_EQ(panel->Controls(0)->Name(), "Inner");
    EXPECT_EQ(Form.Controls(1)->Name(), "Outer");
    EXPECT_EQ(static_cast<TRecorder*>(Form.Components(2))->Left(), 7);
    EXPECT_EQ(Log.mid(0, 3), (QStringList{"Inner.Second", "Inner.First", "Outer.First"}));
}

TEST_F(LayoutReaderTest, ResolvesForwardReferencesAfterTheWholeTreeAndThenCallsLoaded)
{
    Read(R"(<object class="TRecorder" name="A"><Buddy>B</Buddy></object>
            <object class="TRecorder" name="B"><Buddy>form1</Buddy></object>)");
    auto* a = static_cast<TRecorder*>(Form.FindComponent("A"));
    auto* b = static_cast<TRecorder*>(Form.FindComponent("B"));
    EXPECT_EQ(a->Buddy(), b);
    EXPECT_EQ(b->Buddy(), &Form);
    EXPECT_EQ(Log, (QStringList{"A.Buddy", "B.Buddy", "A.Loaded:done", "B.Loaded:done"}));
}

TEST_F(LayoutReaderTest, ReadsValuesOfEveryKind)
{
    Read(R"(<Caption>Setup &amp; go</Caption><Color>clWhite</Color><Align>alClient</Align>
            <Anchors>akLeft|akBottom</Anchors><Font><Name>Tahoma</Name><Style>fsBold</Style></Font>
            <object class="TRecorder" name="R"><Visible>False</Visible><Color>$DDDDDD</Color>
              <Items><item>None</item><item>IRQ2</item></Items></object>)");
    EXPECT_EQ(Form.Caption(), "Setup & go");
    EXPECT_EQ(Form.Color(), clWhite);
    EXPECT_EQ(Form.Anchors(), TAnchors(akLeft) | akBottom);
    EXPECT_EQ(Form.Font()->Name(), "Tahoma");
    EXPECT_EQ(Form.Font()->Style(), TFontStyles(fsBold));
    auto* r = static_cast<TRecorder*>(Form.FindComponent("R"));
    EXPECT_FALSE(r->Visible());
    EXPECT_EQ(r->Color(), TColor(0xDDDDDD));
    EXPECT_EQ(r->Items(), (QStringList{"None", "IRQ2"}));
    EXPECT_EQ(r->Font()->Name(), "Tahoma"); // inherited from the form
    EXPECT_TRUE(r->ParentFont());
}

TEST_F(LayoutReaderTest, BindsEventsToTheFormsHandlersByName)
{
    Read(R"(<OnClose>Closing</OnClose>
            <object class="TRecorder" name="R"><OnClick>Clicked</OnClick></object>
            <object class="TMainMenu" name="Menu1"><object class="TMenuItem" name="File1">
              <object class="TMenuItem" name="Exit1"><OnClick>Clicked</OnClick></object>
            </object></object>)");
    Log.clear();
    static_cast<TControl*>(Form.FindComponent("R"))->Click();
    static_cast<TMenuItem*>(Form.FindComponent("Exit1"))->Click();
    EXPECT_EQ(Log, (QStringList{"Clicked:R", "Clicked:Exit1"}));
    auto* menu = static_cast<TMainMenu*>(Form.FindComponent("Menu1"));
    ASSERT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(menu->Items()->Items(0)->Items(0)->Name(), "Exit1");
    TCloseAction action = caHide;
    Form.OnClose()(&Form, action);
    EXPECT_EQ(action, caNone);
}

struct LayoutFault {
    const char* Name;
    const char* Body;
    const char* Expected; // the message must contain this
};

class LayoutFaultTest : public LayoutReaderTest, public ::testing::WithParamInterface<LayoutFault> {};

TEST_P(LayoutFaultTest, IsAnErrorNamingFileComponentAndItem)
{
    try {
        Read(QString::fromUtf8(GetParam().Body));
        FAIL() << "no error for " << GetParam().Body;
    } catch (const ELayoutError& e) {
        EXPECT_TRUE(e.Message().startsWith("test.xml:")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().Expected))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutFaultTest,
    ::testing::Values(LayoutFault{"UnknownClass",
                                  R"(<object class="TNoSuch" name="X"/>)",
                                  "X: unknown class \"TNoSuch\""},
                      LayoutFault{"UnknownProperty",
                                  R"(<object class="TRecorder" name="R"><Colour>1</Colour></object>)",
                                  "R: unknown property \"Colour\""},
                      LayoutFault{"UnknownReference",
                                  R"(<object class="TRecorder" name="R"><Buddy>Nobody</Buddy></object>)",
                                  "R: unknown reference \"Nobody\""},
                      LayoutFault{"UnknownHandler",
                                  R"(<object class="TRecorder" name="R"><OnClick>Missing</OnClick></object>)",
                                  "R: unknown handler \"Missing\""},
                      LayoutFault{"HandlerOfTheWrongKind",
                                  R"(<object class="TRecorder" name="R"><OnClick>Closing</OnClick></object>)",
                                  "R: handler \"Closing\" does not fit"},
                      LayoutFault{"ReferenceOfTheWrongClass",
                                  R"(<object class="TRecorder" name="R"><Buddy>Menu1</Buddy></object>
                                     <object class="TMainMenu" name="Menu1"/>)",
                                  "R: Menu1 is not a TControl"},
                      LayoutFault{"BadNumber",
                                  R"(<object class="TRecorder" name="R"><First>ten</First></object>)",
                                  "R: \"ten\" is not a valid value for First"},
                      LayoutFault{"BadEnumeration",
                                  R"(<object class="TRecorder" name="R"><Align>alMiddle</Align></object>)",
                                  "R: \"alMiddle\" is not a valid value for Align"},
                      LayoutFault{"DuplicateName",
                                  R"(<object class="TRecorder" name="R"/><object class="TRecorder" name="r"/>)",
                                  "r: A component named r already exists"},
                      LayoutFault{"MenuItemDirectlyOnTheForm",
                                  R"(<object class="TMenuItem" name="M"/>)",
                                  "M: Form1 cannot hold the menu item M"},
                      LayoutFault{"BadSubProperty",
                                  R"(<object class="TRecorder" name="R"><Font><Size>x</Size></Font></object>)",
                                  "R.Font: \"x\" is not a valid value for Size"},
                      LayoutFault{"MalformedXml",
                                  R"(<object class="TRecorder" name="R"><First>1</First>)",
                                  "Premature end of document"}),
    RowName());

TEST(LayoutRootTest, RootMustBeTheFormsOwnClass)
{
    TTestForm form(nullptr);
    EXPECT_THROW(ReadLayout(&form, R"(<object class="TForm" name="F"/>)", "root.xml"), ELayoutError);
}

} // namespace

#include "LayoutReaderTest.moc"
