#include "matrix_window/str_to_float.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace invermat {

namespace {

// Exponent digits stop counting once the exponent reaches this; a digit left
// after it makes the text invalid.
constexpr int ExponentDigitLimit = 500;

struct DecimalText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Take(char c) {
        if (!AtEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void SkipSpaces() {
        while (Take(' ')) {
        }
    }
    std::string_view Digits() {
        const auto start = pos_;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    int ExponentDigits() {
        int value = 0;
        while (!AtEnd() && IsDigit(text_[pos_]) && value < ExponentDigitLimit) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The grammar alone; no value is formed here.
std::optional<DecimalText> ScanDecimalText(std::string_view text, char separator) {
    Scanner scan(text);
    DecimalText number;
    scan.SkipSpaces();
    if (!scan.Take('+')) {
        number.negative = scan.Take('-');
    }
    number.integerDigits = scan.Digits();
    const bool hasSeparator = scan.Take(separator);
    if (hasSeparator) {
        number.fractionDigits = scan.Digits();
    }
    if (number.integerDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (scan.Take('E') || scan.Take('e')) {
        bool negativeExponent = false;
        if (!scan.Take('+')) {
            negativeExponent = scan.Take('-');
        }
        number.exponent = scan.ExponentDigits();
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    scan.SkipSpaces();
    if (!scan.AtEnd()) {
        return std::nullopt;
    }
    return number;
}

// The standard library's from_chars here refuses subnormal results, so the
// C library's reader runs on a C locale object of its own: the text it gets is
// plain ASCII in the C notation, and the user's locale decides nothing.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Rounded once, to nearest, from the exact decimal value. nullopt when the
// magnitude lies beyond the extended range.
std::optional<long double> ExtendedFromDecimal(const DecimalText& number) {
    std::string text = "0";
    text += number.integerDigits;
    text += '.';
    text += number.fractionDigits;
    text += "0e" + std::to_string(number.exponent);

    const long double magnitude = strtold_l(text.c_str(), nullptr, CLocale());
    if (std::isinf(magnitude)) {
        return std::nullopt;
    }
    return number.negative ? -magnitude : magnitude;
}

} // namespace

long double StrToFloat(std::string_view text, char separator) {
    const auto number = ScanDecimalText(text, separator);
    const auto value = number ? ExtendedFromDecimal(*number) : std::nullopt;
    if (!value) {
        throw EConvertError("'" + std::string(text) +
                            "' n'est pas une valeur en virgule flottante correcte");
    }
    return *value;
}

} // namespace invermat
