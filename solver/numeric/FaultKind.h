#pragma once

#include <exception>

// The floating-point faults that end a computation; everything else (underflow, subnormal
// operands, inexact results) passes silently.
enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

// The message of each fault, in the order of FaultKind.
constexpr const char* FaultMessage(FaultKind kind)
{
    constexpr const char* kMessages[]
        = {"Invalid floating point operation", "Floating point division by zero", "Floating point overflow"};
    return kMessages[static_cast<int>(kind)];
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
