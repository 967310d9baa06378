/*
 * Turns doubles into the figures of a table: edges_text picks one precision for both edges and
 * hands them to span_text, which writes each through table_number.
 */
#include "plan/report/shown_figures.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/number_format.hpp"
#include "plan/points/point_frequency.hpp"

std::string table_number(double value, int decimals) {
    std::string text = format_number(value, 0, decimals);
    if (text.size() > kWidestNumber) {
        text = fmt::format("{:.2e}", value);
    }
    return text;
}

std::string edges_text(const Range& edges) {
    const int decimals = std::max({3, exact_decimals(edges.min), exact_decimals(edges.max)});
    return span_text(edges.min, edges.max, decimals);
}

std::string span_text(double low, double high, int decimals) {
    const std::string first = table_number(low, decimals);
    const std::string second = table_number(high, decimals);
    // Compares the written figures, not the doubles: 7.0001 and 7.0002 at three decimals both give
    // "7.000", written once.
    return first == second ? first : first + "-" + second;
}
