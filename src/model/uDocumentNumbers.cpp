#include "model/uDocumentNumbers.h"

#include "model/uGlobal.h"

#include <charconv>
#include <cmath>
#include <cstring>

QByteArray FormatDocumentDecimal(double value)
{
    // Between 0.01 and 1e9 the general form with 15 significant digits is always the plain decimal
    // form, and to_chars rounds to those digits as the general helper does. Anything else takes the
    // general helper.
    if (value == 0)
        return QByteArrayLiteral("0.00"); // negative zero as well: the general form drops its sign
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.01 && magnitude < 1e9))
        return FormatDecimal(3, 2, value).toLatin1();
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    QByteArray text(digits, int(result.ptr - digits));
    const int dot = text.indexOf('.');
    if (dot < 0)
        text += ".00";
    else
        text = (text + "00").left(dot + 3);
    while (text.size() < 3)
        text.prepend('0');
    return text;
}

double ReadDocumentDecimal(const char *text)
{
    // The common form: optional minus, 1 to 15 digits, optionally a point and 1 to 9 digits,
    // computed as TextToNumber computes it. Other texts go to TextToNumber itself.
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    long long whole = 0;
    int wholeDigits = 0;
    while (*p >= '0' && *p <= '9' && wholeDigits < 16) {
        whole = whole * 10 + (*p++ - '0');
        ++wholeDigits;
    }
    long long fraction = 0;
    int fractionDigits = 0;
    bool common = wholeDigits > 0 && wholeDigits <= 15;
    if (common && *p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9' && fractionDigits < 10) {
            fraction = fraction * 10 + (*p++ - '0');
            ++fractionDigits;
        }
        common = fractionDigits > 0 && fractionDigits <= 9;
    }
    if (!common || *p != '\0')
        return TextToNumber(QString::fromUtf8(text));
    if (fractionDigits == 0)
        return double(negative ? -whole : whole); // as an integer: no negative zero
    double number = double(whole);
    {
        double scale = 1;
        for (int i = 0; i < fractionDigits; ++i)
            scale *= 10;
        number += double(fraction) / scale;
    }
    return negative ? -number : number;
}

bool ReadDocumentInteger(const char *text, int &value)
{
    const char *begin = text;
    const char *end = text + std::strlen(text);
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return begin < end && result.ec == std::errc() && result.ptr == end;
}
