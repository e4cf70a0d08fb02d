#pragma once

#include <exception>

// The floating-point faults that end a computation; everything else (underflow, subnormal
// operands, inexact results) passes silently.
enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

constexpr const char* FaultMessage(FaultKind kind)
{
    switch (kind) {
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    return "";
}

class FloatingPointFault : public std::exception {
public:
    explicit FloatingPointFault(FaultKind kind)
        : kind_(kind)
    {
    }
    FaultKind kind() const { return kind_; }
    const char* what() const noexcept override { return FaultMessage(kind_); }

private:
    FaultKind kind_;
};
