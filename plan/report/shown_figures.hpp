#pragma once
// Figures as a table for a person writes them: numbers that keep to a column's width, and
// frequencies with as many decimals as they need (the point's own, in point_frequency.hpp).

#include <string>

#include "plan/points/plan_settings.hpp"
#include "plan/points/point_frequency.hpp"

// The most characters a number of a table takes; a longer one is written in the short
// exponent form, such as 4.43e+62.
inline constexpr std::size_t kWidestNumber = 10;

// `value` with `decimals` places by the number rule of the results screen, or, where that is
// wider than kWidestNumber, with three significant digits and an exponent; "n/a" for a value
// that is not a finite number.
std::string table_number(double value, int decimals);

// A band's edges as the band table gives them, such as 7.000-7.300 or 5.3515-5.3665: three
// decimals, or four where an edge needs them.
std::string edges_text(const Range& edges);

// "LOW-HIGH" with `decimals` places, or one figure where both write alike.
std::string span_text(double low, double high, int decimals);
