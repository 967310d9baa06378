// The table of a sizing: each column two headings and a cell per size, numbers right-aligned
// with the results panel's number rule, the binding point's band left-aligned.

#include "plan/report/sizing_summary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/number_format.hpp"
#include "plan/points/outside_text.hpp"
#include "plan/report/settings_text.hpp"

namespace {

// The least room the band of the binding point is given where the table would be too wide
// for the whole of it: a measured file's name may be long.
constexpr std::size_t kLeastBandWidth = 8;

std::string number(double value, int decimals) {
    return format_number(value, 0, decimals);
}

std::string impedance(std::complex<double> z) {
    return fmt::format("{}{}j{}", number(z.real(), 1), z.imag() < 0 ? "-" : "+",
                       number(std::fabs(z.imag()), 1));
}

// A rating of a size that serves, "-" for one that does not.
template <typename Figure>
std::string rating(const TunerSize& size, Figure figure, int decimals) {
    return size.ratings ? number(figure(*size.ratings), decimals) : "-";
}

struct Column {
    std::string_view top;
    std::string_view bottom;
    std::string (*cell)(const TunerSize&);
    bool left = false;
};

constexpr Column kColumns[] = {
    {"C max", "pF", [](const TunerSize& s) { return fmt::format("{}", s.cmax_pf); }},
    {"L max", "uH", [](const TunerSize& s) { return s.lmax_uh ? number(*s.lmax_uh, 2) : "-"; }},
    {"worst", "eff %",
     [](const TunerSize& s) {
         return rating(
             s, [](const SizeRatings& r) { return r.worst_efficiency_pct; }, 1);
     }},
    {"C1", "V pk",
     [](const TunerSize& s) {
         return rating(
             s, [](const SizeRatings& r) { return r.v_c1_pk; }, 0);
     }},
    {"C2", "V pk",
     [](const TunerSize& s) {
         return rating(
             s, [](const SizeRatings& r) { return r.v_c2_pk; }, 0);
     }},
    {"coil", "A rms",
     [](const TunerSize& s) {
         return rating(
             s, [](const SizeRatings& r) { return r.i_coil_rms; }, 2);
     }},
    {"coil", "W",
     [](const TunerSize& s) {
         return rating(
             s, [](const SizeRatings& r) { return r.loss_coil_w; }, 1);
     }},
    // Its band, shortened to the room left, is written by the table itself.
    {"L max set by", "band", [](const TunerSize&) { return std::string(); }, true},
    {"", "MHz", [](const TunerSize& s) { return s.binding ? number(s.binding->freq_mhz, 3) : ""; }},
    {"", "load ohm",
     [](const TunerSize& s) { return s.binding ? impedance(s.binding->load) : ""; }},
    {"no", "match", [](const TunerSize& s) { return std::to_string(s.unserved); }},
};

// The index of the binding point's band among the columns.
constexpr std::size_t kBandColumn = 7;

using Widths = std::array<std::size_t, std::size(kColumns)>;

Widths widths_of(const std::vector<std::vector<std::string>>& rows) {
    Widths widths{};
    for (const auto& cells : rows) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(cells[c]));
        }
    }
    return widths;
}

// Each size's binding band in the room the other columns leave of the summary's width.
void put_bands(std::vector<std::vector<std::string>>& rows, const std::vector<TunerSize>& sizes) {
    Widths widths = widths_of(rows);
    std::size_t others = 2 * (widths.size() - 1);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        others += c == kBandColumn ? 0 : widths[c];
    }
    const std::size_t room =
        std::max(kLeastBandWidth, kSizingSummaryColumns - std::min(others, kSizingSummaryColumns));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::optional<PlanPoint>& binding = sizes[i].binding;
        rows[i + 2][kBandColumn] = binding ? shortened_text(binding->band, room) : "";
    }
}

std::string table(const std::vector<TunerSize>& sizes) {
    std::vector<std::vector<std::string>> rows(2);
    for (const Column& column : kColumns) {
        rows[0].emplace_back(column.top);
        rows[1].emplace_back(column.bottom);
    }
    for (const TunerSize& size : sizes) {
        auto& cells = rows.emplace_back();
        for (const Column& column : kColumns) {
            cells.push_back(column.cell(size));
        }
    }
    put_bands(rows, sizes);
    const Widths widths = widths_of(rows);
    std::string text;
    for (const auto& cells : rows) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::size_t pad = widths[c] - display_width(cells[c]);
            line += c == 0 ? "" : "  ";
            line += kColumns[c].left ? cells[c] + std::string(pad, ' ')
                                     : std::string(pad, ' ') + cells[c];
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

// `words` joined by blanks into lines of at most kSizingSummaryColumns, the lines after the
// first indented by `indent` blanks; a word longer than a line has one of its own.
std::string wrapped(const std::vector<std::string>& words, std::size_t indent) {
    std::string text;
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty() &&
            display_width(line) + 1 + display_width(word) > kSizingSummaryColumns) {
            text += line + "\n";
            line = std::string(indent, ' ');
        }
        line += (line.empty() || line.back() == ' ' ? "" : " ") + word;
    }
    return text + line + "\n";
}

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// "150 pF: 12 points have no exact match ...: 80m 3.500 MHz 16.7+j0.0, ..." for a size that
// cannot serve every point.
std::string unserved_text(const TunerSize& size, double floor_pct) {
    std::vector<std::string> words = words_of(fmt::format(
        "{} pF: {} point{} no exact match at {} % or better with any coil up to {} uH{}",
        size.cmax_pf, size.unserved, size.unserved == 1 ? " has" : "s have", floor_pct,
        kSizingCoilCeilingUh, size.unserved > size.first_unserved.size() ? "; the first:" : ":"));
    for (std::size_t i = 0; i < size.first_unserved.size(); ++i) {
        const PlanPoint& point = size.first_unserved[i];
        const std::string band = point.band.empty() ? "" : shortened_text(point.band, 40) + " ";
        words.push_back(fmt::format("{}{} MHz {}{}", band, number(point.freq_mhz, 3),
                                    impedance(point.load),
                                    i + 1 < size.first_unserved.size() ? "," : ""));
    }
    return wrapped(words, 4);
}

}  // namespace

std::string sizing_summary(const PlanSettings& settings, const SizingRequest& request,
                           std::size_t points, const std::vector<TunerSize>& sizes) {
    std::string text = wrapped(
        words_of(fmt::format("Sizing a tuner for {} point{}, each matched exactly at a true "
                             "efficiency of {} % or better; C1 and C2 from {} pF, the coil from "
                             "{} uH; {}",
                             points, points == 1 ? "" : "s", settings.min_efficiency_pct,
                             request.cmin_pf, request.lmin_uh, describe_shared_settings(settings))),
        0);
    text += table(sizes);
    for (const TunerSize& size : sizes) {
        if (size.unserved > 0) {
            text += unserved_text(size, settings.min_efficiency_pct);
        }
    }
    text += wrapped(
        words_of(fmt::format(
            "L max is the least coil maximum with which every point has an exact match at the "
            "floor, C1 and C2 up to C max. Volts are peak, amperes rms, at {} W, the highest "
            "over the settings tuner mode chooses with those ranges; the efficiency is the "
            "tuner's own, of its real parts{}.",
            settings.power, settings.line ? ", without the line's loss" : "")),
        0);
    return text;
}
