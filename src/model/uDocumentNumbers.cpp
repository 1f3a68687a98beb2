#include "model/uDocumentNumbers.h"

#include "model/uGlobal.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The hundredths of magnitude (0.01 <= magnitude < 1e9) that FormatDecimal keeps, when they are
// certain without writing the general form; false close to a hundredth's boundary.
bool hundredthsOf(double magnitude, long long &hundredths)
{
    const double scaled = magnitude * 100;
    const auto nearest = static_cast<long long>(scaled + 0.5);
    // A value of two decimals at most (as a document gives them): any decimal of up to 15
    // significant digits comes back exactly from the general form with 15 digits.
    if (double(nearest) / 100 == magnitude) {
        hundredths = nearest;
        return true;
    }
    // Below 1e9, rounding to 15 significant digits moves scaled by at most 0.00005 and the
    // multiplication by less than 0.00001: a boundary farther than 0.0001 is not crossed.
    const auto below = static_cast<long long>(scaled);
    const double fraction = scaled - double(below);
    if (fraction < 1e-4 || fraction > 1 - 1e-4)
        return false;
    hundredths = below;
    return true;
}

// Reads the digits at p into value (right for up to 19 digits); returns where they end.
const char *readDigits(const char *p, unsigned long long &value)
{
    for (; unsigned(*p - '0') < 10; ++p)
        value = value * 10 + unsigned(*p - '0');
    return p;
}

TDocumentDecimal generalDecimal(double value)
{
    const QByteArray general = FormatDecimal(3, 2, value).toLatin1();
    TDocumentDecimal decimal;
    decimal.length = int(qMin(general.size(), qsizetype(sizeof decimal.text - 1)));
    std::memcpy(decimal.text, general.constData(), size_t(decimal.length));
    decimal.text[decimal.length] = '\0';
    return decimal;
}

} // namespace

TDocumentDecimal DocumentDecimal(double value)
{
    TDocumentDecimal decimal;
    long long hundredths = 0;
    if (value == 0) {
        std::memcpy(decimal.text, "0.00", 5); // negative zero as well: the general form drops its sign
        decimal.length = 4;
        return decimal;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.01 && magnitude < 1e9) || !hundredthsOf(magnitude, hundredths))
        return generalDecimal(value);
    char *p = decimal.text;
    if (value < 0)
        *p++ = '-';
    p = std::to_chars(p, decimal.text + sizeof decimal.text, hundredths / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + hundredths % 100 / 10);
    *p++ = char('0' + hundredths % 10);
    *p = '\0';
    decimal.length = int(p - decimal.text);
    return decimal;
}

double ReadDocumentDecimal(const char *text)
{
    // The common form: optional minus, 1 to 15 digits, optionally a point and 1 to 9 digits,
    // computed as TextToNumber computes it. Other texts go to TextToNumber itself.
    const bool negative = *text == '-';
    const char *whole = text + (negative ? 1 : 0);
    unsigned long long wholeValue = 0;
    unsigned long long fractionValue = 0;
    const char *wholeEnd = readDigits(whole, wholeValue);
    const bool point = *wholeEnd == '.';
    const char *fraction = wholeEnd + (point ? 1 : 0);
    const char *end = point ? readDigits(fraction, fractionValue) : wholeEnd;
    const long wholeDigits = long(wholeEnd - whole);
    const long fractionDigits = long(end - fraction);
    if (*end != '\0' || wholeDigits < 1 || wholeDigits > 15 ||
        (point && (fractionDigits < 1 || fractionDigits > 9)))
        return TextToNumber(QString::fromUtf8(text));
    const auto number = static_cast<long long>(wholeValue);
    if (!point)
        return double(negative ? -number : number); // as an integer: no negative zero
    static const double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double decimal = double(number) + double(fractionValue) / scales[fractionDigits];
    return negative ? -decimal : decimal;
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
