#include "SysUtils.h"

#include "Exceptions.h"

#include <cmath>

int HexDigit(QChar Character)
{
    const char16_t c = Character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

void Val(const QString& S, std::int32_t& Value, int& Code)
{
    Value = 0;
    if (!S.startsWith(u'$')) {
        Code = 1;
        return;
    }
    if (S.size() == 1) {
        Code = 2;
        return;
    }
    std::uint32_t value = 0;
    for (qsizetype i = 1; i < S.size(); ++i) {
        const int digit = HexDigit(S[i]);
        if (digit < 0 || value > 0x0FFFFFFF) {
            Code = int(i) + 1;
            return;
        }
        value = value * 16 + std::uint32_t(digit);
    }
    Value = std::int32_t(value);
    Code = 0;
}

std::int32_t StrToInt(const QString& S)
{
    std::int32_t value;
    int code;
    Val(S, value, code);
    if (code != 0)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
    return value;
}

// The default floating-point rounding mode takes halves to the even neighbour.
std::int64_t Round(double X) { return std::llrint(X); }

QString FormatHex(std::int32_t Value) { return QString::number(std::uint32_t(Value), 16).toUpper(); }

QString UpperCase(const QString& S)
{
    QString result = S;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}
