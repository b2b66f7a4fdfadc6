// The rich-text reader: fonts, colours, sizes and bold follow their groups
// and tables; the text comes out with its paragraphs, em dashes and escaped
// characters; and markup broken in any way reads to its end.

#include "ComCtrls.h"
#include "Font.h"
#include "QtPrinters.h"
#include "RichText.h"
#include "RowNames.h"
#include "TextRuns.h"

#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

std::vector<TextRun> Read(const QString& Markup)
{
    QTextDocument document;
    ReadRichText(Markup, document);
    return TextRuns(document);
}

TEST(RichTextTest, FormatsFollowTheirGroupsAndTables)
{
    const QStringList verdana{InstalledFace("Verdana")}, tahoma{InstalledFace("Tahoma")};
    // Sizes are in half points: \fs40 is 20 points and \fs16 is 8. The colour table's first entry
    // is empty, so \cf1 is red, \cf2 is green 128 with red and blue 0, and \cf0 gives no colour.
    // Closing the group brings back what stood before it, so d has a's format again: font 1 from
    // \deff1, 12 points, not bold.
    const std::vector<TextRun> runs = Read(R"({\rtf1\deff1{\fonttbl{\f0\fswiss Verdana;}{\f1 Tahoma;}})"
                                       R"({\colortbl;\red255\green0\blue0;\green128;})"
                                       R"(a{\f0\b\cf1\fs40 b{\b0\cf2 c}}d\cf0\fs16 e})");
    const std::vector<TextRun> expected{
        {"a", false, 12, QColor(), tahoma},
        {"b", true, 20, QColor(255, 0, 0), verdana},
        {"c", false, 20, QColor(0, 128, 0), verdana},
        {"d", false, 12, QColor(), tahoma},
        {"e", false, 8, QColor(), tahoma},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, AColourOutsideTheTableIsTheEditorsOwn)
{
    // This table has no empty first entry, so \cf0 is a real colour. Entries 1, -1 and
    // 99999999999, which is too large for an int, do not exist; all three come out without a
    // colour and so join into the one run bcd.
    const std::vector<TextRun> runs = Read(R"({\colortbl\red1\green2\blue3;}{\cf0 a}{\cf1 b}{\cf-1 c}{\cf99999999999 d})");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Color, QColor(1, 2, 3));
    EXPECT_EQ(runs[1].Text, "bcd");
    EXPECT_FALSE(runs[1].Color.isValid());
}

TEST(RichTextTest, SizesStayWithinWhatAWordProcessorOffers)
{
    // Half points again: \fs7 is 3.5 points. The huge size is held to 1638 points, while 0 and -8
    // fall back to the default 12 and so form one run, which leaves three runs from four groups.
    const std::vector<TextRun> runs = Read(R"({\fs99999999999999 a}{\fs0 b}{\fs-8 c}{\fs7 d})");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Points, 1638);
    EXPECT_EQ(runs[1].Text, "bc"); // no size of nothing, nor below it
    EXPECT_EQ(runs[1].Points, 12);
    EXPECT_EQ(runs[2].Points, 3.5);
}

TEST(RichTextTest, ARichEditLoadsThroughTheReaderShowingTheBeginningAndItsLinesFollow)
{
    TRichEdit rich(nullptr);
    rich.LoadRichText(R"({\rtf1{\b Title}\par body})");
    EXPECT_EQ(rich.Document()->toPlainText(), "Title\nbody");
    EXPECT_EQ(rich.Lines()->Items(), (QStringList{"Title", "body"}));
    EXPECT_TRUE(TextRuns(*rich.Document()).front().Bold);
    // The cast is unchecked, so the peer must be a QTextEdit. Position 0 means that loading left
    // the cursor before the text, not after it.
    EXPECT_EQ(static_cast<QTextEdit*>(rich.Peer())->textCursor().position(), 0);
}

struct MarkupRow {
    std::string Name;
    QString Markup;
    QString Text; // the document's plain text, paragraphs ending in line breaks
};

void PrintTo(const MarkupRow& Row, std::ostream* os) { *os << Row.Name; }

class MarkupTextTest : public ::testing::TestWithParam<MarkupRow> {};

TEST_P(MarkupTextTest, ReadsToItsEndGivingThisText)
{
    QTextDocument document;
    ReadRichText(GetParam().Markup, document);
    EXPECT_EQ(document.toPlainText(), GetParam().Text);
}

// Deep enough that a reader calling itself for each group would be likely to run out of stack.
const QString Nested = QString(100000, u'{') + u'x' + QString(100000, u'}');

// In HalfAnEscapeIsReadAsItStands the first escape finds one hex digit and the second none, so 4
// and zz stay as text. The bytes e9, 80 and 97 are read as Windows-1252. A minus belongs to a word
// only before a digit: \baz-5 goes whole, with its space, while \b- ends at the minus and keeps
// the space after it.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTextTest,
    ::testing::Values(
        MarkupRow{"Paragraphs", R"({\rtf1 a\par b\par\par c})", "a\nb\n\nc"},
        MarkupRow{"LineBreaksOfTheMarkupAreNotText", "{a\r\nb\nc\rd}", "abcd"},
        MarkupRow{"TheSpaceAfterAWordBelongsToIt", R"(group \emdash  the{\b  x})", "group \u2014 the x"},
        MarkupRow{"EscapedCharacters", R"(\\ \{ \} \'e9\'80\'97)", "\\ { } \u00e9\u20ac\u2014"},
        MarkupRow{"HalfAnEscapeIsReadAsItStands", R"(a\'4\'zz)", "a4zz"},
        MarkupRow{"UnknownWordsAreSkipped", R"(\foo\bar123 x\baz-5 y\pard\plain z)", "xyz"},
        MarkupRow{"AMinusWithoutDigitsIsText", R"(\b- x)", "- x"},
        MarkupRow{"IgnorableGroupsAreLeftOutWhole", R"(a{\*\generator Writer {b} c;}d)", "ad"},
        MarkupRow{"TablesShowNothing", R"({\fonttbl{\f0 Verdana;}}{\colortbl;\red9;}x)", "x"},
        MarkupRow{"EmptyMarkup", "", ""},
        MarkupRow{"TextWithoutGroups", "plain text", "plain text"},
        MarkupRow{"UnclosedGroups", R"({\rtf1{\b abc)", "abc"},
        MarkupRow{"ClosingBracesBeforeAnyOpening", "}}x}{y", "xy"},
        MarkupRow{"BackslashAtTheEnd", R"(abc\)", "abc"},
        MarkupRow{"WordCutOffAtTheEnd", R"(abc\fs)", "abc"},
        MarkupRow{"EscapeCutOffAtTheEnd", R"(abc\')", "abc"},
        MarkupRow{"UnendedFontTable", R"({\fonttbl{\f0 Verdana)", ""},
        MarkupRow{"UnendedColourTableEntry", R"({\colortbl\red255 x)", ""},
        MarkupRow{"HugeNumbers", R"(\f99999999999999999999 a\deff-99999999999999 b\b99999999999999999999 c)", "abc"},
        MarkupRow{"HugeWord", "\\" + QString(100000, u'a') + " x", "x"},
        MarkupRow{"DeepNesting", Nested, "x"}),
    RowName());

// Pieces of real markup, shuffled into nonsense.
const QStringList MarkupPieces{"{", "}", "\\", "\\b", "\\b0", "\\cf", "\\fs", "\\f", "\\deff", "\\par", "\\emdash",
                               "\\fonttbl", "\\colortbl", "\\red", "\\*", "\\'", "\\\\", "\\{", ";", " ", "-", "7",
                               "99999999999", "e9", "Verdana", "\r\n", "\u00e9"};

TEST(RichTextTest, RandomMarkupReadsToItsEndAndLaysOut)
{
    // The seed is fixed and the C++ standard sets mt19937's sequence, so a failure comes back on
    // each run.
    std::mt19937 random(1033);
    // One document serves all rounds, so each read must replace what the last one left, or the
    // length check would fail.
    QTextDocument document;
    for (int i = 0; i < 3000; ++i) {
        QString markup;
        for (int pieces = int(random() % 40); pieces > 0; --pieces)
            markup += MarkupPieces[int(random() % unsigned(MarkupPieces.size()))];
        ReadRichText(markup, document);
        // Each character of the text stands for at least one of the markup.
        ASSERT_LE(document.toPlainText().size(), markup.size()) << markup.toStdString();
        // Asking for the size makes Qt lay the document out, which is the real check here.
        ASSERT_GE(document.size().height(), 0) << markup.toStdString();
    }
}

} // namespace
