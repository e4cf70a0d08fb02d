/*
 * Splits the decimal exponent's magnitude into three table indices and applies the smallest power
 * first.
 */
#include "Scale.h"

Extended Scale(Extended value, std::int64_t m)
{
    if (m == 0)
        return value;
    // Holds even for a zero value; the two cutoffs keep the kLarge index at 9 or less.
    if (m >= 5120)
        return Extended::kInfinity;
    if (m <= -5120)
        return Extended::zero();
    const auto magnitude = static_cast<std::uint32_t>(m > 0 ? m : -m);
    const auto apply = [m](Extended v, Extended factor) { return m > 0 ? v * factor : v / factor; };
    // For m = 1000 the factors are 10^8, 10^480, then 10^512.
    value = apply(value, powers_of_ten::kSmall[magnitude % 32]);
    if (const auto i = (magnitude / 32) % 16; i != 0)
        value = apply(value, powers_of_ten::kMiddle[i]);
    if (const auto i = magnitude / 512; i != 0)
        value = apply(value, powers_of_ten::kLarge[i]);
    return value;
}
