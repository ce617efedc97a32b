// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/differential/differential.h"

#include "extended/differential/operand_source.h"
#include "extended/hardware_extended.h"
#include "extended/software_extended.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace x87::differential {

namespace {

using Soft = software::Extended;
using Hard = hardware::Extended;

// Four hex digits of sign and exponent, then sixteen of significand: 1.0 reads
// 3fff:8000000000000000.
std::string Text(Bits x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, x.signAndExponent, x.significand);
    return text;
}

template <typename E> Bits BitsOf(E x) {
    return {x.SignAndExponent(), x.Significand()};
}

std::string Text(Soft x) {
    return Text(BitsOf(x));
}
std::string Text(Hard x) {
    return Text(BitsOf(x));
}
std::string Text(bool x) {
    return x ? "true" : "false";
}
// The bit pattern comes first because %a alone does not tell one NaN's payload from another's.
std::string Text(double x) {
    char text[48];
    std::snprintf(text, sizeof text, "%016" PRIx64 " (%a)", std::bit_cast<std::uint64_t>(x), x);
    return text;
}
std::string Text(std::int64_t x) {
    return std::to_string(x);
}
std::string Text(std::uint64_t x) {
    return std::to_string(x) + "u";
}

// Compares bits, not values: == would call +0 and -0 equal, and a NaN different from itself even
// when both engines gave the same one.
bool Same(Soft s, Hard h) {
    return s.SignAndExponent() == h.SignAndExponent() && s.Significand() == h.Significand();
}
bool Same(bool s, bool h) {
    return s == h;
}
// Bitwise for the same reason, so a zero's sign and a NaN's payload count here too.
bool Same(double s, double h) {
    return std::bit_cast<std::uint64_t>(s) == std::bit_cast<std::uint64_t>(h);
}
bool Same(std::int64_t s, std::int64_t h) {
    return s == h;
}

// Counts the cases of one operation and keeps the first few mismatches as text. It writes straight
// into the caller's Outcome, which must outlive it.
class Tally {
public:
    Tally(Outcome& outcome, std::size_t keep) : outcome_(outcome), keep_(keep) {}

    // The operands are put into words only for a mismatch.
    template <typename Operands, typename S, typename H>
    void Check(const Operands& operands, S soft, H hard) {
        ++outcome_.cases;
        if (Same(soft, hard)) [[likely]] {
            return;
        }
        ++outcome_.mismatches;
        // The limit bounds only the stored texts; every mismatch is still counted.
        if (outcome_.firstMismatches.size() < keep_) {
            outcome_.firstMismatches.push_back(operands() + ": software " + Text(soft) +
                                               ", hardware " + Text(hard));
        }
    }

private:
    Outcome& outcome_;
    std::size_t keep_;
};

using Check = std::function<void(OperandSource&, Tally&)>;

// f is a generic lambda, instantiated once for Soft and once for Hard, and both get operands built
// from the same bits. Its result type then picks the overloads of Same and Text, so arithmetic and
// comparisons share this wrapper. Operands go to f by value, so the += entry changes and returns a
// copy.
template <typename F> Check Binary(F f) {
    return [f](OperandSource& source, Tally& tally) {
        // Named copies, not structured bindings: Clang before 16 cannot capture those.
        const std::pair<Bits, Bits> pair = source.Pair();
        const Bits a = pair.first;
        const Bits b = pair.second;
        tally.Check([&] { return Text(a) + ", " + Text(b); },
                    f(Soft::FromBits(a.signAndExponent, a.significand),
                      Soft::FromBits(b.signAndExponent, b.significand)),
                    f(Hard::FromBits(a.signAndExponent, a.significand),
                      Hard::FromBits(b.signAndExponent, b.significand)));
    };
}

// The one-operand counterpart of Binary; f may also return a double or an int64, as the
// conversions do.
template <typename F> Check Unary(F f) {
    return [f](OperandSource& source, Tally& tally) {
        const Bits a = source.Extended();
        tally.Check([&] { return Text(a); }, f(Soft::FromBits(a.signAndExponent, a.significand)),
                    f(Hard::FromBits(a.signAndExponent, a.significand)));
    };
}

template <typename I> Check FromInteger() {
    return [](OperandSource& source, Tally& tally) {
        const auto value = static_cast<I>(source.Integer());
        tally.Check([&] { return Text(static_cast<std::uint64_t>(value)); }, Soft(value),
                    Hard(value));
    };
}

// The table is built once, on first use, which the language makes safe across threads, and it is
// only read afterwards, so several threads may call Compare at once. The keys are views of string
// literals and stay valid for the whole run.
const std::map<std::string_view, Check>& Operations() {
    static const std::map<std::string_view, Check> operations = {
        {"add", Binary([](auto a, auto b) { return a + b; })},
        {"subtract", Binary([](auto a, auto b) { return a - b; })},
        {"multiply", Binary([](auto a, auto b) { return a * b; })},
        {"divide", Binary([](auto a, auto b) { return a / b; })},
        {"add assign", Binary([](auto a, auto b) { return a += b; })},
        {"equal", Binary([](auto a, auto b) { return a == b; })},
        {"not equal", Binary([](auto a, auto b) { return a != b; })},
        {"less", Binary([](auto a, auto b) { return a < b; })},
        {"less or equal", Binary([](auto a, auto b) { return a <= b; })},
        {"greater", Binary([](auto a, auto b) { return a > b; })},
        {"greater or equal", Binary([](auto a, auto b) { return a >= b; })},
        // Divisors the compiler sees, which divide by their reciprocals.
        {"divide by three", Unary([](auto a) { return a / decltype(a)(3.0); })},
        {"divide by ten", Unary([](auto a) { return a / decltype(a)(10.0); })},
        {"divide by seven tenths", Unary([](auto a) { return a / decltype(a)(0.7); })},
        {"sqrt", Unary([](auto a) { return Sqrt(a); })},
        {"negate", Unary([](auto a) { return -a; })},
        {"abs", Unary([](auto a) { return Abs(a); })},
        {"to double", Unary([](auto a) { return a.ToDouble(); })},
        {"round to int64", Unary([](auto a) { return a.RoundToInt64(); })},
        {"from double",
         [](OperandSource& source, Tally& tally) {
             const double value = source.Double();
             tally.Check([&] { return Text(value); }, Soft(value), Hard(value));
         }},
        {"from int64", FromInteger<std::int64_t>()},
        {"from uint64", FromInteger<std::uint64_t>()},
        {"from int32", FromInteger<std::int32_t>()},
        {"from uint16", FromInteger<std::uint16_t>()},
    };
    return operations;
}

} // namespace

// The names come in the map's sorted order, not in the order of the table: abs, add, add assign
// and so on. extended_differential adds a name's index to its seed, so a new operation shifts the
// seeds of those sorted after it.
const std::vector<std::string_view>& OperationNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, check] : Operations()) {
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

// Runs one operation on the given number of cases. The operand source and the tally are local, so
// calls share nothing but the constant table. An unknown name throws before any case runs; on a
// worker thread that does not catch it, this would end the program.
Outcome Compare(std::string_view operation, std::uint64_t seed, std::uint64_t cases,
                std::size_t keep) {
    const auto found = Operations().find(operation);
    if (found == Operations().end()) {
        throw std::invalid_argument("no such operation: " + std::string(operation));
    }
    Outcome outcome;
    Tally tally(outcome, keep);
    OperandSource source(seed);
    for (std::uint64_t i = 0; i < cases; ++i) {
        // Each call draws fresh operands and checks one case, so the outcome's case count grows by
        // one per pass.
        found->second(source, tally);
    }
    return outcome;
}

} // namespace x87::differential
