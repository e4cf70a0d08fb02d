#pragma once

// What an operation of the extended type gave, a value or the fault that ended it, and the same
// from the x87 where there is one to compare against.
#include "Extended.h"
#include "FaultKind.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>

inline std::string hex(Extended x)
{
    std::ostringstream s;
    s << std::hex << x.signExponent() << ':' << x.significand();
    return s.str();
}

struct Result {
    std::optional<FaultKind> fault;
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;

    bool operator==(const Result&) const = default;
    std::string text() const
    {
        if (fault)
            return FaultMessage(*fault);
        return hex(Extended::fromEncoding(signExponent, significand).value());
    }
};

inline Result run(const std::function<Extended()>& op)
{
    try {
        const Extended x = op();
        return {std::nullopt, x.signExponent(), x.significand()};
    } catch (const FloatingPointFault& f) {
        return {f.kind()};
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__linux__)
#define HAVE_X87_REFERENCE 1

#include "X87Encoding.h"

#include <cfenv>

// The x87 is the reference: long double is its 80-bit format, and its status flags, read after
// each operation, tell the faults. Its exceptions stay masked, so a fault shows as a flag.

inline std::optional<FaultKind> hardwareFault()
{
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (flags & FE_INVALID)
        return FaultKind::InvalidOperation;
    if (flags & FE_DIVBYZERO)
        return FaultKind::DivisionByZero;
    if (flags & FE_OVERFLOW)
        return FaultKind::Overflow;
    return std::nullopt;
}

inline Result hardware(const std::function<long double()>& op)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const volatile long double r = op();
    if (const auto fault = hardwareFault())
        return {fault};
    const Extended x = fromHardware(r);
    return {std::nullopt, x.signExponent(), x.significand()};
}

#endif
