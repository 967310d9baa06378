#pragma once
// The planner's CSV read back for tests: each row as its fields by column name, and a field as
// the double it was written from. Fields are taken to hold no quoted separators.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

inline std::vector<std::string> split_csv_line(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Every row after the header, as the header's names with the row's fields.
inline std::vector<std::map<std::string, std::string>> csv_rows(const std::string& csv) {
    std::vector<std::map<std::string, std::string>> rows;
    std::size_t start = csv.find('\n');
    const auto names = split_csv_line(csv.substr(0, start));
    while (start != std::string::npos && start + 1 < csv.size()) {
        const std::size_t end = csv.find('\n', start + 1);
        const auto values = split_csv_line(csv.substr(start + 1, end - start - 1));
        EXPECT_EQ(names.size(), values.size());
        auto& row = rows.emplace_back();
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            row[names[i]] = values[i];
        }
        start = end;
    }
    return rows;
}

inline double read_back(const std::string& text) {
    double value = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}
