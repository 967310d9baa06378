// volkra-plan: reads the command line and the Touchstone files, designs every point, and writes
// the summary, the CSV and the picture. Exit status 0 on success, 2 for a command line or a file
// that cannot be planned, 1 when an output cannot be made or written.

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <variant>

#include "plan/command/plan_options.hpp"
#include "plan/command/standard_streams.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/progress.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/points/measured_files.hpp"
#include "plan/points/measured_points.hpp"
#include "plan/points/option_values.hpp"
#include "plan/points/points.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/output_file.hpp"
#include "plan/report/summary.hpp"
#include "touchstone/touchstone.hpp"

namespace {

// One line on standard error, written without allocating or throwing: a standard error that
// cannot be written (closed, or a full disk) loses the line and changes nothing else.
void tell(const std::string& line) {
    std::fputs("volkra-plan: ", stderr);
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

// The SVG of the plan for `path`. A picture that cannot be drawn is an output that cannot be
// made: one line naming the file, and nothing is written.
std::string draw_picture(const std::string& path, const std::vector<PlanRow>& rows,
                         const PlanSettings& settings, const BandNames& measured_bands) {
    try {
        return plan_svg(rows, settings, measured_bands);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw OutputError(fmt::format("cannot draw the picture for {}: {}",
                                      path == "-" ? "standard output" : path, error.what()));
    }
}

// The bands whose loads come from a measured file, joined on the chart in frequency order.
BandNames measured_bands_of(const std::vector<PlanPoint>& points) {
    BandNames bands;
    for (const PlanPoint& point : points) {
        if (point.measured) {
            bands.insert(point.band);
        }
    }
    return bands;
}

int run_plan(const PlanRequest& request) {
    // Every file is read before anything is said about any, so that a refusal is the one line
    // a failed run prints.
    const std::vector<TouchstoneFile> files = read_measured_files(request.s1p_paths);
    const std::vector<PlanPoint> points = plan_points(request.frequencies, request.loads, files);
    for (const TouchstoneFile& file : files) {
        for (const std::string& warning : file.warnings) {
            tell(warning);
        }
    }
    for (const std::string& note : measured_notes(files, points)) {
        tell(note);
    }
    std::vector<PlanRow> rows;
    {
        ProgressMeter progress(points.size(), ::isatty(STDERR_FILENO) ? stderr : nullptr);
        rows = design_all(request.settings, points, &progress);
    }
    // The picture is drawn before anything is written, so that one that cannot be drawn
    // leaves no CSV behind either.
    std::string picture;
    if (request.svg_path) {
        picture =
            draw_picture(*request.svg_path, rows, request.settings, measured_bands_of(points));
    }
    if (request.csv_path) {
        write_output_file(*request.csv_path, plan_csv(rows, request.settings.line.has_value(),
                                                      request.settings.tuner.has_value()));
    }
    if (request.svg_path) {
        write_output_file(*request.svg_path, picture);
    }
    if (request.csv_path != "-" && request.svg_path != "-") {
        write_output_file("-", format_summary(request.settings, rows));
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    hold_closed_standard_streams();
    try {
        auto parsed = parse_plan_options(argc, argv);
        if (const auto* print = std::get_if<PrintAndExit>(&parsed)) {
            write_output_file("-", print->text);
            return 0;
        }
        return run_plan(std::get<PlanRequest>(parsed));
    } catch (const UsageError& error) {
        tell(error.what());
        return 2;
    } catch (const TouchstoneError& error) {
        tell(error.what());
        return 2;
    } catch (const std::bad_alloc&) {
        // Every row is kept until the outputs are written: some 500 bytes a design.
        tell("not enough memory for a plan of this size");
        return 1;
    } catch (const std::exception& error) {
        // An output that cannot be made or written.
        tell(error.what());
        return 1;
    }
}
