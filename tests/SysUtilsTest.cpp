// Run-time helpers: hexadecimal reading with the failing position, its
// conversion error, rounding halves to even, "%x" text and ASCII upper case.

#include "Exceptions.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "SysUtils.h"

#include <gtest/gtest.h>
#include <cstdint>

namespace {

// Checks the number and text helpers with tables: each struct is one row of input and expected
// result, an empty fixture ties it to a single test body, and RowName() supplies the names of the
// cases. The helpers are called directly and the tests share no state, so rows can be added or
// reordered freely. Hexadecimal reading is covered twice, once through Val with its failing
// position and once through StrToInt with its exception.
struct HexReading {
    const char* Name;
    const char* Text;
    std::int32_t Value;
    int Code;
};

class ValTest : public ::testing::TestWithParam<HexReading> {};

TEST_P(ValTest, ReadsTheValueOrTheFirstFailingPosition)
{
    // Neither -7 occurs as an expected value or code in the table, so a call that left one of its
    // outputs unwritten would fail.
    std::int32_t value = -7;
    int code = -7;
    Val(QString::fromUtf8(GetParam().Text), value, code);
    EXPECT_EQ(code, GetParam().Code);
    EXPECT_EQ(value, GetParam().Value);
}

// Up to eight significant digits fill the 32 bits, so "$80000000" and above read as negative and
// "$0FFFFFFF0" gives -16. The code is the position of the first failing character, counted from 1
// with the dollar included: in "$123456789" the ninth digit stands at 10. A text that ends too
// soon fails one place past its end, so "$" gives 2 and the empty text 1. The value is 0 on each
// failure.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    ::testing::Values(HexReading{"Zero", "$0", 0, 0},
                      HexReading{"Plain", "$200", 0x200, 0},
                      HexReading{"LowerCase", "$abcdef", 0xABCDEF, 0},
                      HexReading{"LargestPositive", "$7FFFFFFF", INT32_MAX, 0},
                      HexReading{"EightDigitsFrom8AreNegative", "$80000000", INT32_MIN, 0},
                      HexReading{"AllOnes", "$FFFFFFFF", -1, 0},
                      HexReading{"LeadingZerosDoNotCount", "$000000001", 1, 0},
                      HexReading{"EightSignificantAfterAZero", "$0FFFFFFF0", -16, 0},
                      HexReading{"NinthSignificantDigitFails", "$123456789", 0, 10},
                      HexReading{"NinthDigitAfterOneAndZeros", "$100000000", 0, 10},
                      HexReading{"SpaceFails", "$ 2Z0", 0, 2},
                      HexReading{"LetterBeyondFFails", "$2Z0", 0, 3},
                      HexReading{"DollarAloneFailsBeyondTheEnd", "$", 0, 2},
                      HexReading{"NoDollarFailsAtOnce", "200", 0, 1},
                      HexReading{"EmptyFailsAtOnce", "", 0, 1}),
    RowName());

struct IntegerText {
    const char* Name;
    const char* Text;
    std::int32_t Value;
    // Otherwise the whole message expected, with the text in quotes; Value is then not looked at.
    const char* Error; // null when the text converts
};

class StrToIntTest : public ::testing::TestWithParam<IntegerText> {};

TEST_P(StrToIntTest, ConvertsOrRaisesAConversionErrorNamingTheText)
{
    const IntegerText row = GetParam();
    if (!row.Error) {
        EXPECT_EQ(StrToInt(QString::fromUtf8(row.Text)), row.Value);
        return;
    }
    try {
        StrToInt(QString::fromUtf8(row.Text));
        // Reached only when a text that should fail was converted.
        FAIL() << "no error for " << row.Text;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(row.Error));
    }
}

// "$100000000" would leave 0 if its ninth digit were simply cut off to 32 bits, so this row makes
// sure that it raises instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    ::testing::Values(IntegerText{"Fits", "$3FC", 0x3FC, nullptr},
                      IntegerText{"EightDigitsNegative", "$FFFFFFFF", -1, nullptr},
                      IntegerText{"NineDigits", "$123456789", 0, "'$123456789' is not a valid integer value"},
                      IntegerText{"NineDigitsFromOne", "$100000000", 0, "'$100000000' is not a valid integer value"}),
    RowName());

struct Rounding {
    const char* Name;
    double Value;
    std::int64_t Rounded;
};

class RoundTest : public ::testing::TestWithParam<Rounding> {};

// A tie goes to the even neighbour, not away from zero: 128.5 gives 128, but 129.5 gives 130.
// Below zero, -2.5 and -1.5 both give -2.
TEST_P(RoundTest, TakesHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(Round(GetParam().Value), GetParam().Rounded);
}

// The last row needs a 64-bit result: it lies halfway above 4294967296, which is even and no
// longer fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTest,
    ::testing::Values(Rounding{"HalfDownToEven", 128.5, 128},
                      Rounding{"HalfUpToEven", 129.5, 130},
                      Rounding{"NegativeQuarter", -0.25, 0},
                      Rounding{"NegativeHalfToEven", -2.5, -2},
                      Rounding{"NegativeHalfAwayToEven", -1.5, -2},
                      Rounding{"AboveHalf", 127.75, 128},
                      Rounding{"BelowHalf", 62.25, 62},
                      Rounding{"Beyond32Bits", 4294967296.5, 4294967296}),
    RowName());

struct HexText {
    const char* Name;
    std::int32_t Value;
    const char* Text;
};

class FormatHexTest : public ::testing::TestWithParam<HexText> {};

// Negative numbers appear as their 32-bit pattern without a sign, so -1 becomes "FFFFFFFF". Zero
// still gives one digit.
TEST_P(FormatHexTest, UpperCaseWithoutLeadingZeros)
{
    EXPECT_EQ(FormatHex(GetParam().Value), QString::fromUtf8(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatHexTest,
    ::testing::Values(HexText{"Zero", 0, "0"},
                      HexText{"Lowest", 0x100, "100"},
                      HexText{"Letters", 0x2A0, "2A0"},
                      HexText{"Highest", 0x3FC, "3FC"},
                      HexText{"MinusOne", -1, "FFFFFFFF"},
                      HexText{"Smallest", INT32_MIN, "80000000"}),
    RowName());

struct CaseText {
    const char* Name;
    const char* Text;
    const char* Upper;
};

class UpperCaseTest : public ::testing::TestWithParam<CaseText> {};

TEST_P(UpperCaseTest, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperCase(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Upper));
}

// The "x" in "0x2a5" is a letter like the others and becomes "X". The accented letters are given
// as UTF-8 bytes and must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpperCaseTest,
    ::testing::Values(CaseText{"HexDigits", "2a5f", "2A5F"},
                      CaseText{"Mixed", "0x2a5 Base", "0X2A5 BASE"},
                      CaseText{"AccentedStay", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
                      CaseText{"Empty", "", ""}),
    RowName());

} // namespace
