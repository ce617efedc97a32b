// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <exception>
#include <string>
#include <string_view>

namespace invermat {

// Raised for a text that is not a number.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// [spaces][+|-]digits[separator digits][(E|e)[+|-]digits][spaces], with at least
// a digit or the separator before the exponent part; correctly rounded to
// extended. Throws EConvertError for any other text and for a magnitude beyond
// the extended range.
x87::Extended StrToFloat(std::string_view text, char separator);

} // namespace invermat
