#pragma once
// Small text and number helpers of the shop, boost and exchange windows.
#include <string>

#include "core/BigValue.h"

namespace boost_texts {

/// A single-precision number in its default short form (7 significant digits, no trailing
/// zeros): 10 -> "10", 0.5 -> "0.5", 30.000002f -> "30".
std::string FloatText(float v);
/// Whole hours, minutes and seconds of `seconds` as "HH:MM:SS" (each at least two digits;
/// hours may have more); below 0 counts as 0.
std::string ClockText(float seconds);
/// a / b as a plain ratio for any exponents (0 when b is 0 and a is not above it, very large
/// when a is far above b).
double Ratio(const BigValue& a, const BigValue& b);
/// The affordability fill of a price: 1 when `have` exceeds `price`, else
/// min(0.96, floor + (1 - floor) x have / price).
float AffordFill(const BigValue& have, const BigValue& price, float floor);

}  // namespace boost_texts
