// The sheet's table through the planner's table renderer, and its CSV.

#include "plan/report/sheet_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "plan/report/csv_columns.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/points/settings_text.hpp"
#include "plan/report/shown_figures.hpp"
#include "plan/report/summary.hpp"
#include "plan/report/text_table.hpp"

namespace {

// The table of one file and band, under the line that names them.
constexpr std::array<TextColumn, 12> kColumns{{
    {"", "#"},
    {"setting", "C1 pF"},
    {"setting", "C2 pF"},
    {"setting", "L uH"},
    {"serves", "from MHz"},
    {"serves", "to MHz"},
    {"serves", "points"},
    {"", "worst SWR"},
    {"", "worst %"},
    {"holds", "from MHz"},
    {"holds", "to MHz"},
    {"", "tuned MHz"},
}};

// Sixteen names, in the order csv() writes its fields; the two band names are filled there by one
// argument, so a column added here needs its field added at the same place there.
constexpr std::string_view kCsvHeader =
    "file,band_from_mhz,band_to_mhz,setting,c1_pf,c2_pf,l_uh,from_mhz,to_mhz,points,worst_swr,"
    "lowest_efficiency_pct,tuned_at_mhz,cut,holds_from_mhz,holds_to_mhz\n";

// Gives one cell per entry of kColumns, in that order; a column added or moved there has to be
// added or moved here too.
std::vector<std::string> table_row(const SettingsSheet& sheet, std::size_t index) {
    const SheetSetting& s = sheet.settings[index];
    // Taken over the whole sheet and not per row, so that every row writes its frequencies with
    // the same number of decimals.
    const int decimals = sheet_decimals(sheet);
    // A run cut where its search stopped goes on beyond the end it gives.
    const auto end = [&](double mhz, bool cut) {
        return table_number(mhz, decimals) + (cut ? "+" : "");
    };
    // Settings count from 1 here and in the CSV, so a row of one can be looked up in the other.
    // The points served run from first to last inclusive, hence the + 1: first 4 and last 9 make 6
    // points.
    return {std::to_string(index + 1),
            table_number(s.values.c1_pf, 2),
            table_number(s.values.c2_pf, 2),
            table_number(s.values.l_uh, 3),
            table_number(s.served.from_mhz, decimals),
            table_number(s.served.to_mhz, decimals),
            std::to_string(s.served.last - s.served.first + 1),
            table_number(s.served.worst_swr, 3),
            table_number(s.served.lowest_efficiency_pct, 1),
            end(s.run.from_mhz, s.run.cut_below),
            end(s.run.to_mhz, s.run.cut_above),
            table_number(s.tuned_at_mhz, decimals)};
}

// The file and band a sheet is of, and what it covers, in a sentence.
std::string coverage_line(const SettingsSheet& sheet) {
    // A sheet without edges covers its whole file, so the file's name alone says where.
    const std::string where =
        sheet.edges ? fmt::format("{} within {} MHz", sheet.file, sheet_band_text(sheet))
                    : sheet.file;
    // Returns early because the sentence below would speak of zero settings; the total still tells
    // how many points were tried.
    if (sheet.matched == 0) {
        return fmt::format("{}: the tuner matches none of its {} points.", where, sheet.points);
    }
    const std::string text = fmt::format(
        "{}: {} points, {} the tuner matches, served by {} setting{}", where, sheet.points,
        sheet.matched, sheet.settings.size(), sheet.settings.size() == 1 ? "" : "s");
    // This ending carries its own full stop, as in "; 1 point no setting within the ratings
    // serves.", while the plain sentence gets one at the end.
    if (sheet.over_rating > 0) {
        return text + fmt::format("; {} point{} no setting within the ratings serves.",
                                  sheet.over_rating, sheet.over_rating == 1 ? "" : "s");
    }
    return text + ".";
}

}  // namespace

std::string sheet_band_text(const SettingsSheet& sheet) {
    return sheet.edges ? edges_text(*sheet.edges) : "all";
}

std::string SheetReport::text(std::size_t width) const {
    // Wide, the title and the line over each table are one line each, as the summary's title.
    const auto lines = [width](const std::string& line) {
        // A width of 0 means no wrapping; otherwise wrap_text breaks the line at its own default
        // width, not at `width`, which only the tables receive.
        return width == 0 ? line + "\n" : wrap_text(line) + "\n";
    };
    const std::string title = describe_settings_and_limits(settings_);
    std::string text = width == 0 ? title + "\n" : title_lines(title);
    for (const SettingsSheet& sheet : sheets_) {
        std::vector<std::vector<std::string>> rows;
        for (std::size_t i = 0; i < sheet.settings.size(); ++i) {
            rows.push_back(table_row(sheet, i));
        }
        text += '\n';
        text += lines(coverage_line(sheet));
        // A sheet with no settings keeps its coverage line but gets no table, rather than a
        // heading with nothing under it.
        if (!rows.empty()) {
            text += render_table(kColumns, rows, 1, width);
        }
    }
    // One note for all the tables. Its two placeholders take the SWR limit and, only when the plan
    // has ratings, the clause about them, so that the note doesn't claim a check that was not
    // asked for.
    const std::string notes = fmt::format(
        "Each setting serves the points from and to the frequencies given, the fewest settings "
        "that serve the band and, of such sheets, one whose worst efficiency over the points "
        "each setting serves is highest, then one whose worst SWR is lowest; worst SWR and "
        "efficiency are over those points. Holds: how far the setting goes on from where it is "
        "tuned with C1, C2 and L left as they are, the true SWR of the network built from real "
        "parts within {}{}, the next point out each way, if the band has one, beyond it (+: "
        "sought no further). Tuned MHz is where the setting matches.",
        settings_.max_swr,
        settings_.rating
            ? fmt::format(" and its parts within their ratings at {} W", settings_.power)
            : "");
    text += '\n';
    // The notes are wrapped even when width is 0; only the title, the coverage lines and the
    // tables go wide.
    text += wrap_text(notes);
    text += '\n';
    return text;
}

std::string SheetReport::csv() const {
    std::string text(kCsvHeader);
    for (const SettingsSheet& sheet : sheets_) {
        for (std::size_t i = 0; i < sheet.settings.size(); ++i) {
            const SheetSetting& s = sheet.settings[i];
            // Always two fields: "18.068,18.168" with edges, or a lone comma, which leaves both
            // empty and keeps the later fields under their names.
            const std::string band =
                sheet.edges ? fmt::format("{},{}", sheet.edges->min, sheet.edges->max) : ",";
            // Fifteen placeholders make the header's sixteen fields, since band brings its own
            // comma. Plain {} keeps each double's shortest exact form, where the table rounds. The
            // file's name goes through csv_text_field because it is free text.
            text += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n",
                                csv_text_field(sheet.file), band, i + 1, s.values.c1_pf,
                                s.values.c2_pf, s.values.l_uh, s.served.from_mhz, s.served.to_mhz,
                                s.served.last - s.served.first + 1, s.served.worst_swr,
                                s.served.lowest_efficiency_pct, s.tuned_at_mhz, cut_text(s.run),
                                s.run.from_mhz, s.run.to_mhz);
        }
    }
    return text;
}

// The decimals that write every frequency of the sheet exactly, at least three.
int sheet_decimals(const SettingsSheet& sheet) {
    // Starts from the floor of three and only grows: if one frequency needs four decimals, all of
    // them get four. A sheet without settings gives 3.
    int decimals = 3;
    for (const SheetSetting& s : sheet.settings) {
        for (const double mhz :
             {s.served.from_mhz, s.served.to_mhz, s.run.from_mhz, s.run.to_mhz, s.tuned_at_mhz}) {
            decimals = std::max(decimals, exact_decimals(mhz));
        }
    }
    return decimals;
}
