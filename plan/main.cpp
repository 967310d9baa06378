// volkra-plan: reads the command line and the Touchstone files, designs every point, and writes
// the summary or the CSV. Exit status 0 on success, 2 for a command line or a file that cannot
// be planned, 1 when an output cannot be written.

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <variant>

#include "plan/csv_writer.hpp"
#include "plan/design_all.hpp"
#include "plan/measured_points.hpp"
#include "plan/option_values.hpp"
#include "plan/output_file.hpp"
#include "plan/plan_options.hpp"
#include "plan/points.hpp"
#include "plan/progress.hpp"
#include "plan/summary.hpp"
#include "plan/touchstone.hpp"

namespace {

void tell(const std::string& line) {
    fmt::print(stderr, "volkra-plan: {}\n", line);
}

int run_plan(const PlanRequest& request) {
    // Every file is read before anything is said about any, so that a refusal is the one line
    // a failed run prints.
    std::vector<TouchstoneFile> files;
    for (const std::string& path : request.s1p_paths) {
        files.push_back(read_touchstone(path));
    }
    const std::vector<PlanPoint> points = plan_points(request, files);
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
    if (request.csv_path) {
        write_output_file(*request.csv_path, plan_csv(rows, request.settings.line.has_value()));
    }
    if (request.csv_path != "-") {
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
        // An output that cannot be written.
        tell(error.what());
        return 1;
    }
}
