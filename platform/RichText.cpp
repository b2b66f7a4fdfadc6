#include "RichText.h"

#include "Font.h"
#include "SysUtils.h"

#include <QColor>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Longer numbers read as this; nothing in a document needs more.
constexpr qint64 NumberLimit = 1'000'000'000;
// Sizes are in half points: 12 points unless the markup says otherwise, and
// at most the 1638 points a word processor offers.
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 3276;

// Characters 0x80 to 0x9F of the ANSI code page the markup is written in; the
// rest of it is Latin-1. The five unassigned bytes stand for themselves.
constexpr char16_t AnsiHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar FromAnsi(int Byte) { return Byte >= 0x80 && Byte < 0xA0 ? QChar(AnsiHighControls[Byte - 0x80]) : QChar(Byte); }

// A colour component: 0 to 255.
int Level(std::optional<qint64> Parameter) { return int(std::clamp<qint64>(Parameter.value_or(0), 0, 255)); }

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the text of a group goes.
enum class TDestination { Text, FontTable, ColorTable, Skipped };

// What a group sets, and what its end gives back to the enclosing group.
struct TGroupState {
    TDestination Destination = TDestination::Text;
    // The font chosen, none for the default one; inside the font table, the
    // entry being described.
    std::optional<qint64> Font;
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    // An index into the colour table; none for the editor's own text colour.
    std::optional<qint64> Color;
};

class TRichTextReader {
public:
    TRichTextReader(const QString& Markup, QTextDocument& Document)
        : FMarkup(Markup)
        , FCursor(&Document)
    {
    }

    void Read();

private:
    bool AtEnd() const { return FPos >= FMarkup.size(); }
    void EndGroup();
    void ReadControl();
    void ControlSymbol(QChar Symbol);
    void ControlWord(QStringView Word, std::optional<qint64> Parameter);
    void Character(QChar c);
    // The colour table entry being read, black until its components come.
    QColor& EntryColor();
    void Flush();
    QTextCharFormat Format() const;

    QStringView FMarkup;
    qsizetype FPos = 0;
    QTextCursor FCursor;
    TGroupState FState;
    std::vector<TGroupState> FEnclosing;
    // Text read since the format last changed.
    QString FText;
    QHash<qint64, QString> FFonts;
    QString FFontName;
    qint64 FDefaultFont = 0;
    // An entry without components (an invalid colour) is the editor's own.
    std::vector<QColor> FColors;
    std::optional<QColor> FColor;
};

void TRichTextReader::Read()
{
    FCursor.document()->clear();
    // One edit: the document announces its change once, not once per run.
    FCursor.beginEditBlock();
    while (!AtEnd()) {
        const QChar c = FMarkup[FPos++];
        if (c == u'{')
            FEnclosing.push_back(FState);
        else if (c == u'}')
            EndGroup();
        else if (c == u'\\')
            ReadControl();
        else if (c != u'\r' && c != u'\n') // line breaks in the markup are only layout
            Character(c);
    }
    Flush();
    FCursor.endEditBlock();
}

void TRichTextReader::EndGroup()
{
    if (FEnclosing.empty())
        return; // a brace closing nothing
    Flush();
    FState = FEnclosing.back();
    FEnclosing.pop_back();
}

void TRichTextReader::ReadControl()
{
    if (AtEnd())
        return; // a backslash cut off at the end
    if (!IsLetter(FMarkup[FPos])) {
        ControlSymbol(FMarkup[FPos++]);
        return;
    }
    const qsizetype start = FPos;
    while (!AtEnd() && IsLetter(FMarkup[FPos]))
        ++FPos;
    const QStringView word = FMarkup.sliced(start, FPos - start);
    const bool negative = FPos + 1 < FMarkup.size() && FMarkup[FPos] == u'-' && IsDigit(FMarkup[FPos + 1]);
    if (negative)
        ++FPos;
    std::optional<qint64> parameter;
    for (; !AtEnd() && IsDigit(FMarkup[FPos]); ++FPos)
        parameter = std::min(parameter.value_or(0) * 10 + (FMarkup[FPos].unicode() - u'0'), NumberLimit);
    if (negative)
        parameter = -*parameter;
    // A space ends the word and belongs to it.
    if (!AtEnd() && FMarkup[FPos] == u' ')
        ++FPos;
    ControlWord(word, parameter);
}

void TRichTextReader::ControlSymbol(QChar Symbol)
{
    if (Symbol == u'\\' || Symbol == u'{' || Symbol == u'}') {
        Character(Symbol);
    } else if (Symbol == u'\'') {
        // Two hexadecimal digits name a byte of the code page; anything else
        // is read as it stands.
        const int high = AtEnd() ? -1 : HexDigit(FMarkup[FPos]);
        const int low = FPos + 1 < FMarkup.size() ? HexDigit(FMarkup[FPos + 1]) : -1;
        if (high >= 0 && low >= 0) {
            FPos += 2;
            Character(FromAnsi(high * 16 + low));
        }
    } else if (Symbol == u'*') {
        FState.Destination = TDestination::Skipped;
    }
}

void TRichTextReader::ControlWord(QStringView Word, std::optional<qint64> Parameter)
{
    if (FState.Destination == TDestination::Skipped)
        return;
    Flush();
    if (Word == u"fonttbl") {
        FState.Destination = TDestination::FontTable;
    } else if (Word == u"colortbl") {
        FState.Destination = TDestination::ColorTable;
    } else if (Word == u"deff") {
        FDefaultFont = Parameter.value_or(0);
    } else if (Word == u"f") {
        FState.Font = Parameter.value_or(0);
    } else if (Word == u"fs") {
        if (Parameter.value_or(0) > 0)
            FState.HalfPoints = int(std::min<qint64>(*Parameter, MaxHalfPoints));
    } else if (Word == u"b") {
        FState.Bold = Parameter.value_or(1) != 0;
    } else if (Word == u"cf") {
        FState.Color = Parameter.value_or(0);
    } else if (Word == u"red") {
        EntryColor().setRed(Level(Parameter));
    } else if (Word == u"green") {
        EntryColor().setGreen(Level(Parameter));
    } else if (Word == u"blue") {
        EntryColor().setBlue(Level(Parameter));
    } else if (Word == u"par") {
        if (FState.Destination == TDestination::Text)
            FCursor.insertBlock();
    } else if (Word == u"emdash") {
        Character(QChar(0x2014));
    }
}

void TRichTextReader::Character(QChar c)
{
    switch (FState.Destination) {
    case TDestination::Text:
        FText += c;
        break;
    case TDestination::FontTable:
        if (c != u';') {
            FFontName += c;
        } else {
            FFonts.insert(FState.Font.value_or(0), FFontName.trimmed());
            FFontName.clear();
        }
        break;
    case TDestination::ColorTable:
        if (c == u';')
            FColors.push_back(std::exchange(FColor, std::nullopt).value_or(QColor()));
        break;
    case TDestination::Skipped:
        break;
    }
}

QColor& TRichTextReader::EntryColor()
{
    if (!FColor)
        FColor = QColor(0, 0, 0);
    return *FColor;
}

void TRichTextReader::Flush()
{
    if (FText.isEmpty())
        return;
    FCursor.insertText(FText, Format());
    FText.clear();
}

QTextCharFormat TRichTextReader::Format() const
{
    QTextCharFormat format;
    format.setFontPointSize(FState.HalfPoints / 2.0);
    format.setFontWeight(FState.Bold ? QFont::Bold : QFont::Normal);
    if (const auto font = FFonts.constFind(FState.Font.value_or(FDefaultFont)); font != FFonts.cend())
        format.setFontFamilies({InstalledFace(*font)});
    const qint64 color = FState.Color.value_or(-1);
    if (color >= 0 && color < qint64(FColors.size()) && FColors[size_t(color)].isValid())
        format.setForeground(FColors[size_t(color)]);
    return format;
}

} // namespace

void ReadRichText(const QString& Markup, QTextDocument& Document) { TRichTextReader(Markup, Document).Read(); }
