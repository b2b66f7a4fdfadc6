// The main window's layout, damaged in ways the reader alone would let pass:
// components the window's code looks up gone or of another class, places and
// sizes that would overflow or freeze the program, nesting that would exhaust
// the stack, data beyond any layout's size. Each is refused with the layout's
// name and the line at fault, before the window could use it.

#include "Exceptions.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "template.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Of the main window's own class (no meta-object of its own), so the main
// window's layout fits it.
class TMainFormFromData : public TMainForm {
public:
    explicit TMainFormFromData(const QByteArray& Layout)
        : TMainForm(nullptr, TOwnLayout())
    {
        LoadLayout(Layout, QStringLiteral("damaged.xml"));
    }
};

QString MainLayout() { return QString::fromUtf8(LayoutResource(QStringLiteral(":/MainForm.xml"))); }

QString Replaced(QString Layout, const QString& Before, const QString& After)
{
    EXPECT_TRUE(Layout.contains(Before)) << Before.toStdString();
    return Layout.replace(Before, After);
}

// The first line holding Marker.
int LineOf(const QString& Layout, const QString& Marker)
{
    const qsizetype at = Layout.indexOf(Marker);
    EXPECT_GE(at, 0) << Marker.toStdString();
    return int(Layout.left(at).count(u'\n')) + 1;
}

// Depth panels, each inside the one before, in well under the size limit.
QString Nested(int Depth)
{
    QString panels;
    for (int i = 0; i < Depth; ++i)
        panels += QStringLiteral("<object class=\"TRadioPanel\" name=\"P%1\">\n").arg(i);
    return panels + QStringLiteral("</object>").repeated(Depth);
}

const QString SupporterAt = QStringLiteral("<object class=\"TSetupSupporter\" name=\"SetSup\">");
const QString BaseHighlight = QStringLiteral("<object class=\"TBoardHighlight\" name=\"Base\">\n      <Left>56</Left>\n"
                                             "      <Top>19</Top>\n      <Width>92</Width>\n      <Height>39</Height>");

struct DamageRow {
    std::string Name;
    std::function<QString(const QString&)> Damage;
    QString Marker; // the damaged layout's line at fault is the first that holds it
    QString Expected;
};

void PrintTo(const DamageRow& Row, std::ostream* os) { *os << Row.Name; }

class DamagedLayoutTest : public ::testing::TestWithParam<DamageRow> {};

TEST_P(DamagedLayoutTest, IsRefusedWithTheLayoutsNameAndLine)
{
    const QString layout = GetParam().Damage(MainLayout());
    const QString where = QStringLiteral("damaged.xml:%1: ").arg(LineOf(layout, GetParam().Marker));
    try {
        TMainFormFromData form(layout.toUtf8());
        FAIL() << "the damaged layout was read";
    } catch (const ELayoutError& e) {
        EXPECT_EQ(e.Message(), where + GetParam().Expected);
    }
}

TEST(DamagedLayoutTest, TheLayoutUndamagedIsRead)
{
    TMainFormFromData form(MainLayout().toUtf8());
    EXPECT_EQ(form.Name(), QStringLiteral("MainForm"));
}

const QString Root = QStringLiteral("<object class=\"TMainForm\"");

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedLayoutTest,
    ::testing::Values(
        DamageRow{"WithoutSupporter",
            [](const QString& l) { return Replaced(l, "name=\"SetSup\"", "name=\"Supporter\""); }, Root,
            "MainForm: no component SetSup (a TSetupSupporter)"},
        DamageRow{"WithoutAddressSwitch",
            [](const QString& l) { return Replaced(l, "name=\"BaseBA\"", "name=\"Switch\""); }, Root,
            "MainForm: no component BaseBA (a TBaseAddress)"},
        DamageRow{"WithoutInterruptBox",
            [](const QString& l) { return Replaced(l, "name=\"IRQBox\"", "name=\"IRQList\""); }, Root,
            "MainForm: no component IRQBox (a TComboBox)"},
        DamageRow{"InterruptBoxALabel",
            [](const QString& l) {
                return Replaced(Replaced(l, "name=\"IRQBox\"", "name=\"IRQList\""), "name=\"Label32\"", "name=\"IRQBox\"");
            },
            "name=\"IRQBox\"", "IRQBox: a TLabel, where a TComboBox is needed"},
        DamageRow{"SupporterALabel",
            [](const QString& l) {
                return Replaced(Replaced(l, "name=\"SetSup\"", "name=\"Supporter\""), "name=\"Label33\"", "name=\"SetSup\"");
            },
            "name=\"SetSup\"", "SetSup: a TLabel, where a TSetupSupporter is needed"},
        DamageRow{"BoardFarLeft",
            [](const QString& l) { return Replaced(l, "<Left>150</Left>", "<Left>-2147483648</Left>"); },
            "<Left>-2147483648</Left>", "BoardImage1: \"-2147483648\" is not a valid value for Left"},
        DamageRow{"BoardWidest",
            [](const QString& l) { return Replaced(l, "<Width>600</Width>", "<Width>2147483647</Width>"); },
            "<Width>2147483647</Width>", "BoardImage1: \"2147483647\" is not a valid value for Width"},
        DamageRow{"HighlightOfThirtyThousandPixels",
            [](const QString& l) {
                return Replaced(l, BaseHighlight, QString(BaseHighlight).replace("92", "30000").replace("39", "30000"));
            },
            "name=\"Base\"", "Base: place 56, 19 and size 30000 x 30000 beyond 8192 pixels"},
        DamageRow{"HighlightBeyondAnyScreen",
            [](const QString& l) { return Replaced(l, BaseHighlight, QString(BaseHighlight).replace("<Left>56", "<Left>-9000")); },
            "name=\"Base\"", "Base: place -9000, 19 and size 92 x 39 beyond 8192 pixels"},
        DamageRow{"TwentyThousandNestedObjects",
            [](const QString& l) { return Replaced(l, SupporterAt, Nested(20000) + SupporterAt); }, "name=\"P64\"",
            "P64: objects nested more than 64 deep"},
        DamageRow{"LargerThanAnyLayout",
            [](const QString& l) { return l + "<!--" + QString(LayoutSize, u' ') + "-->"; }, Root.left(1),
            "(layout): larger than 1048576 bytes"}),
    RowName());

} // namespace
