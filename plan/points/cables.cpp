// The named feed lines: each one's published matched-loss figures, the law fitted to them, and
// the list of them all.

#include "plan/points/cables.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

// The tables give the loss per 100 ft; per 100 m it is 1 / 0.3048 times as much.
constexpr LossFigure per_100ft(double db, double mhz) {
    return {db / 0.3048, mhz};
}

// RG-58C/U, solid polyethylene: the maker's datasheet table of matched attenuation, 1 to
// 400 MHz.
constexpr LossFigure kRg58[] = {per_100ft(0.4, 1),   per_100ft(1.4, 10),  per_100ft(3.3, 50),
                                per_100ft(4.9, 100), per_100ft(7.3, 200), per_100ft(11.2, 400)};
// RG-8X, foamed polyethylene: the maker's datasheet table of matched attenuation, 1 to
// 400 MHz.
constexpr LossFigure kRg8x[] = {per_100ft(0.3, 1),   per_100ft(1.0, 10),  per_100ft(2.5, 50),
                                per_100ft(3.7, 100), per_100ft(5.4, 200), per_100ft(8.0, 400)};
// RG-213/U, solid polyethylene: the maker's datasheet table of matched attenuation, 1 to
// 200 MHz, the part of it a line for the HF bands is judged by (its higher figures grow more
// slowly, and a law through them all misses its 10 MHz figure by 5 %).
constexpr LossFigure kRg213[] = {per_100ft(0.2, 1), per_100ft(0.6, 10), per_100ft(1.5, 50),
                                 per_100ft(2.2, 100), per_100ft(3.2, 200)};
// LMR-400, foamed polyethylene under foil and braid: the maker's datasheet table of matched
// attenuation, which begins at 30 MHz, up to 900 MHz, where its small dielectric share shows.
constexpr LossFigure kLmr400[] = {per_100ft(0.7, 30),  per_100ft(0.9, 50),  per_100ft(1.5, 150),
                                  per_100ft(1.8, 220), per_100ft(2.7, 450), per_100ft(3.9, 900)};
// 300 ohm flat twin lead: the published tables of matched attenuation, 1 MHz to 1 GHz.
constexpr LossFigure kTwinLead300[] = {per_100ft(0.09, 1), per_100ft(0.3, 10), per_100ft(1.1, 100),
                                       per_100ft(4.8, 1000)};
// 450 ohm window line of #18 conductors: the maker's table of matched attenuation at 10 and
// 100 MHz. Its 1 MHz figure, 0.02, has one digit only; the law through these gives 0.024.
constexpr LossFigure kWindowLine450[] = {per_100ft(0.08, 10), per_100ft(0.3, 100)};
// 600 ohm open wire of #12 copper: the published tables of matched attenuation, 1 to
// 100 MHz.
constexpr LossFigure kOpenWire600[] = {per_100ft(0.02, 1), per_100ft(0.06, 10),
                                       per_100ft(0.2, 100)};

constexpr NamedCable kCables[] = {
    {"RG-58", 50, 0.66, kRg58},
    {"RG-8X", 50, 0.82, kRg8x},
    {"RG-213", 50, 0.66, kRg213},
    {"LMR-400", 50, 0.85, kLmr400},
    {"twinlead-300", 300, 0.80, kTwinLead300},
    {"window-450", 450, 0.91, kWindowLine450},
    {"openwire-600", 600, 0.95, kOpenWire600},
};

// A named line's loss is described at this frequency, with its dielectric share there.
constexpr double kDescribedAtMhz = 10;

// The frequencies of the list: the HF bands and 6 m.
constexpr std::array kListedMhz = {1.8, 3.5, 7.0, 14.0, 21.0, 28.0, 50.0};

// Lower case without hyphens: "RG-213", "rg213" and "Rg-2-13" are one name.
std::string folded(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c != '-') {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

}  // namespace

std::span<const NamedCable> named_cables() {
    return kCables;
}

const NamedCable* find_cable(std::string_view word) {
    const std::string key = folded(word);
    const auto found =
        std::ranges::find_if(kCables, [&](const NamedCable& c) { return folded(c.name) == key; });
    return found == std::end(kCables) ? nullptr : found;
}

std::string known_cable_names() {
    std::string names;
    for (const NamedCable& cable : kCables) {
        names += names.empty() ? "" : " ";
        names += cable.name;
    }
    return names;
}

FeedLine cable_line(const NamedCable& cable, double length_m) {
    const FittedLoss loss = fit_matched_loss(cable.figures, kDescribedAtMhz);
    return {cable.z0_ohm,           length_m,        cable.velocity_factor,
            loss.db_per_100m,       kDescribedAtMhz, loss.dielectric_share,
            std::string(cable.name)};
}

std::string describe_feed_line(const FeedLine& line) {
    std::string text =
        line.name.empty()
            ? fmt::format("{} ohm, {} m, VF {}, {} dB/100 m at {} MHz", line.z0_ohm, line.length_m,
                          line.velocity_factor, line.loss_db_per_100m, line.loss_at_mhz)
            : fmt::format("{}, {} m: {} ohm, VF {}, {:.3g} dB/100 m at {} MHz", line.name,
                          line.length_m, line.z0_ohm, line.velocity_factor, line.loss_db_per_100m,
                          line.loss_at_mhz);
    if (line.dielectric_share > 0) {
        text += fmt::format(", {:.2g} % of it in the dielectric", 100 * line.dielectric_share);
    }
    return text;
}

std::string cable_table() {
    std::vector<std::vector<std::string>> table{{"line", "Z0", "VF"}};
    for (const double mhz : kListedMhz) {
        table[0].push_back(fmt::format("{}", mhz));
    }
    for (const NamedCable& cable : kCables) {
        const FeedLine line = cable_line(cable, 100);
        auto& cells = table.emplace_back(
            std::vector<std::string>{std::string(cable.name), fmt::format("{}", cable.z0_ohm),
                                     fmt::format("{:.2f}", cable.velocity_factor)});
        for (const double mhz : kListedMhz) {
            cells.push_back(fmt::format("{:.2f}", matched_loss_db_per_100m(line, mhz)));
        }
    }
    std::vector<std::size_t> widths(table[0].size());
    for (const auto& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], cells[c].size());
        }
    }
    // A rule over the loss columns names them; the name is left-aligned, the numbers right.
    constexpr std::size_t kFirstLoss = 3;
    std::size_t indent = 0;
    for (std::size_t c = 0; c < kFirstLoss; ++c) {
        indent += widths[c] + 2;
    }
    std::size_t span = 2 * (kListedMhz.size() - 1);
    for (std::size_t c = kFirstLoss; c < widths.size(); ++c) {
        span += widths[c];
    }
    const std::string_view title = " matched loss in dB per 100 m at MHz ";
    const std::size_t dashes = span > title.size() ? span - title.size() : 0;
    std::string text = std::string(indent, ' ') + std::string(dashes / 2, '-') +
                       std::string(title) + std::string(dashes - dashes / 2, '-') + "\n";
    for (const auto& cells : table) {
        text += fmt::format("{:<{}}", cells[0], widths[0]);
        for (std::size_t c = 1; c < cells.size(); ++c) {
            text += fmt::format("  {:>{}}", cells[c], widths[c]);
        }
        text += "\n";
    }
    return text +
           "Z0 in ohms. Each loss is a sqrt(f) + b f (conductors and dielectric) fitted\n"
           "to the line's published table.";
}
