// volkra-plan: reads the command line, designs every point, and writes the summary, the CSV and
// the picture. Exit status 0 on success, 2 for a command line that cannot be planned, 1 when an
// output cannot be made or written.

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <variant>

#include "plan/chart_loads.hpp"
#include "plan/csv_writer.hpp"
#include "plan/design_all.hpp"
#include "plan/option_values.hpp"
#include "plan/output_file.hpp"
#include "plan/plan_options.hpp"
#include "plan/plan_picture.hpp"
#include "plan/points.hpp"
#include "plan/progress.hpp"
#include "plan/summary.hpp"

namespace {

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

int run_plan(const PlanRequest& request) {
    const std::vector<PlanPoint> points = make_points(request.frequencies, request.loads);
    std::vector<PlanRow> rows;
    {
        ProgressMeter progress(points.size(), ::isatty(STDERR_FILENO) ? stderr : nullptr);
        rows = design_all(request.settings, points, &progress);
    }
    // The bands whose loads come from a measured file, joined on the chart in frequency order:
    // none, for every load here is given on the command line.
    const BandNames measured_bands;
    // The picture is drawn before anything is written, so that one that cannot be drawn
    // leaves no CSV behind either.
    std::string picture;
    if (request.svg_path) {
        picture = draw_picture(*request.svg_path, rows, request.settings, measured_bands);
    }
    if (request.csv_path) {
        write_output_file(*request.csv_path, plan_csv(rows, request.settings.line.has_value()));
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
    try {
        auto parsed = parse_plan_options(argc, argv);
        if (const auto* print = std::get_if<PrintAndExit>(&parsed)) {
            write_output_file("-", print->text);
            return 0;
        }
        return run_plan(std::get<PlanRequest>(parsed));
    } catch (const UsageError& error) {
        fmt::print(stderr, "volkra-plan: {}\n", error.what());
        return 2;
    } catch (const std::bad_alloc&) {
        // Every row is kept until the outputs are written: some 500 bytes a design.
        fmt::print(stderr, "volkra-plan: not enough memory for a plan of this size\n");
        return 1;
    } catch (const std::exception& error) {
        // An output that cannot be made or written.
        fmt::print(stderr, "volkra-plan: {}\n", error.what());
        return 1;
    }
}
