// A run's wiring: the outputs made, the files read, the points designed into the sinks, and the
// outputs put in place.

#include "plan/command/run_plan.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <new>
#include <optional>

#include "engine/impedance.hpp"
#include "plan/command/measured_files.hpp"
#include "plan/command/option_values.hpp"
#include "plan/command/plan_size.hpp"
#include "plan/design/cpu_count.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/progress.hpp"
#include "plan/design/sheet_sink.hpp"
#include "plan/design/tuner_sizing.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/picture/sheet_picture.hpp"
#include "plan/picture/sizing_front.hpp"
#include "plan/points/measured_points.hpp"
#include "plan/points/points.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/output_file.hpp"
#include "plan/report/sheet_report.hpp"
#include "plan/report/signal_cleanup.hpp"
#include "plan/report/sizing_csv.hpp"
#include "plan/report/sizing_summary.hpp"
#include "plan/report/summary.hpp"
#include "text/outside_text.hpp"
#include "touchstone/touchstone.hpp"

void tell(const std::string& line) {
    std::fputs("volkra-plan: ", stderr);
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

namespace {

// The SVG of the plan for `path`. A picture that cannot be drawn is an output that cannot be
// made: one line naming the file, and nothing is written.
template <typename Draw>
std::string draw_picture(const std::string& path, const Draw& draw) {
    try {
        return draw();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw OutputError(fmt::format("cannot draw the picture for {}: {}",
                                      path == "-" ? "standard output" : quoted_text(path),
                                      error.what()));
    }
}

// Whether the plan designs at two frequencies at least: every load is designed at every
// frequency before the points listed and measured, and a passive load is designed wherever it
// is put.
bool designs_at_several_frequencies(const PlanRequest& request, const PlanPoints& points) {
    if (!std::ranges::any_of(request.loads, is_passive)) {
        return false;
    }
    std::size_t frequencies = 0;
    for (const FrequencySet& set : request.frequencies) {
        frequencies += set.mhz.size();
    }
    const std::size_t loads = request.loads.size();
    for (std::size_t f = 1; f < frequencies; ++f) {
        if (points.at(f * loads).freq_mhz != points.at(0).freq_mhz) {
            return true;
        }
    }
    return false;
}

// The figures of a row that the CSV alone writes: made where the run writes one.
RowFigures figures_read(bool writes_csv) {
    return {.method_phase = writes_csv, .swr_as_shown = writes_csv};
}

// Where the outputs lead.
struct OutputTargets {
    std::optional<OutputTarget> csv;
    std::optional<OutputTarget> svg;
    std::optional<OutputTarget> summary_csv;
};

// One file named twice is refused: of two outputs only the last would be left, and an output
// over an input would destroy the measurement it is made from.
OutputTargets output_targets(const PlanRequest& request) {
    OutputTargets targets;
    if (request.csv_path) {
        targets.csv.emplace(*request.csv_path);
    }
    if (request.svg_path) {
        targets.svg.emplace(*request.svg_path);
    }
    if (request.summary_csv_path) {
        targets.summary_csv.emplace(*request.summary_csv_path);
    }
    const std::pair<const char*, const std::optional<OutputTarget>&> outputs[] = {
        {"--csv", targets.csv}, {"--svg", targets.svg}, {"--summary-csv", targets.summary_csv}};
    for (std::size_t later = 1; later < std::size(outputs); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const auto& [option, target] = outputs[later];
            const auto& [other, other_target] = outputs[earlier];
            if (target && other_target && target->same_file(*other_target)) {
                throw UsageError(fmt::format("{}: '{}' is also written by {}; give another name",
                                             option, quoted_text(target->path()), other));
            }
        }
    }
    for (const auto& [option, target] : outputs) {
        for (const std::string& input : request.s1p_paths) {
            struct stat file {};
            if (target && ::stat(input.c_str(), &file) == 0 && target->is_file(file)) {
                throw UsageError(fmt::format("{}: '{}' is read by --s1p; give another name", option,
                                             quoted_text(target->path())));
            }
        }
    }
    return targets;
}

// Standard output takes the summary unless an output goes there.
bool shows_summary(const OutputTargets& targets) {
    return std::ranges::none_of(
        std::initializer_list<const std::optional<OutputTarget>*>{&targets.csv, &targets.svg,
                                                                  &targets.summary_csv},
        [](const auto* target) { return *target && (*target)->is_standard_output(); });
}

// The warnings of the command line and of the measured files, and the notes on their points:
// only once nothing is refused, so that a refusal is the one line a failed run prints.
void tell_warnings(const PlanRequest& request, const std::vector<TouchstoneFile>& files,
                   const PlanPoints& points) {
    for (const std::string& warning : request.warnings) {
        tell(warning);
    }
    for (const TouchstoneFile& file : files) {
        for (const std::string& warning : file.warnings) {
            tell(warning);
        }
    }
    for (const std::string& note : far_pick_notes(files, request.frequencies)) {
        tell(note);
    }
    for (const std::string& note :
         measured_notes(files, measured_labels(files), points, usable_cpu_count())) {
        tell(note);
    }
}

// The CSV and the picture of a sizing or a sheet, each made when it is asked for, before the
// work begins.
struct CsvAndPicture {
    std::optional<OutputFile> csv;
    std::optional<OutputFile> svg;
    std::vector<OutputFile*> all;

    explicit CsvAndPicture(const OutputTargets& targets) {
        if (targets.csv) {
            all.push_back(&csv.emplace(*targets.csv));
        }
        if (targets.svg) {
            all.push_back(&svg.emplace(*targets.svg));
        }
    }
};

// Where the progress line goes: standard error when it is a terminal, and then a signal that
// ends the run clears the line first; none otherwise.
std::FILE* progress_terminal() {
    if (::isatty(STDERR_FILENO) == 0) {
        return nullptr;
    }
    clear_line_on_signal(STDERR_FILENO);
    return stderr;
}

// A sizing: its outputs made first, as a plan's are, then the sizes, then each output whole.
int run_sizing(const PlanRequest& request, const OutputTargets& targets,
               const std::vector<TouchstoneFile>& files, const PlanPoints& points) {
    check_sizing_size(points.size());
    CsvAndPicture outputs(targets);
    tell_warnings(request, files, points);

    const PlanSettings& settings = request.settings;
    const SizingRequest& sizing = *request.sizing;
    std::vector<TunerSize> sizes;
    {
        // Two passes over the points for each size.
        ProgressMeter progress(2 * points.size() * sizes_tried(sizing).size(), progress_terminal());
        sizes = size_tuners(settings, points, sizing, &progress);
    }
    clear_line_on_signal(-1);
    if (outputs.csv) {
        outputs.csv->write(sizing_csv(sizing, sizes));
    }
    if (outputs.svg) {
        outputs.svg->write(draw_picture(outputs.svg->path(), [&] {
            return sizing_front_svg(settings, sizing, points.size(), sizes);
        }));
    }
    // The summary before any file is replaced: when it cannot be written, no file is.
    commit_outputs(outputs.all, [&] {
        if (shows_summary(targets)) {
            write_standard_output(
                sizing_summary(settings, sizing, points.size(), sizes, request.wide_summary));
        }
    });
    return 0;
}

// The settings sheet of each file and band: its outputs made first, as a plan's are; then the
// sheets into the summary, one row per setting into the CSV, and each sheet's plot of SWR
// against frequency into the picture.
int run_sheet(const PlanRequest& request, const OutputTargets& targets,
              const std::vector<TouchstoneFile>& files, const PlanPoints& points) {
    check_plan_size(request.settings, points.size());
    CsvAndPicture outputs(targets);
    tell_warnings(request, files, points);

    const PlanSettings& settings = request.settings;
    SheetReport report(settings);
    SheetPicture picture(settings);
    SheetSink sheets(settings, [&](const SettingsSheet& sheet, std::span<const PlanRow> rows) {
        report.add(sheet);
        if (outputs.svg) {
            picture.add(sheet, rows, sheet_decimals(sheet));
        }
    });
    {
        ProgressMeter progress(points.size(), progress_terminal());
        design_all(settings, points, {.rows = {&sheets}}, &progress);
        sheets.finish();
    }
    clear_line_on_signal(-1);
    if (outputs.csv) {
        outputs.csv->write(report.csv());
    }
    if (outputs.svg) {
        outputs.svg->write(draw_picture(outputs.svg->path(), [&] { return picture.svg(); }));
    }
    commit_outputs(outputs.all, [&] {
        if (shows_summary(targets)) {
            write_standard_output(report.text(request.wide_summary ? 0 : kTextWidth));
        }
    });
    return 0;
}

}  // namespace

int run_plan(const PlanRequest& request) {
    const OutputTargets targets = output_targets(request);
    // Every file is read before anything is said about any, so that a refusal is the one line
    // a failed run prints.
    const std::vector<TouchstoneFile> files = read_measured_files(request.s1p_paths);
    const PlanPoints points = measured_plan_points(request.frequencies, request.loads, files);
    if (request.sizing) {
        return run_sizing(request, targets, files, points);
    }
    if (request.sheet) {
        return run_sheet(request, targets, files, points);
    }
    check_plan_size(request.settings, points.size());

    // Every output is made before the first design: a folder that is not there, or a file
    // that may not be written, is told at once and not after the work.
    std::optional<OutputFile> csv_file;
    std::optional<OutputFile> svg_file;
    std::optional<OutputFile> summary_csv_file;
    std::vector<OutputFile*> outputs;
    if (targets.csv) {
        outputs.push_back(&csv_file.emplace(*targets.csv));
        check_room_for_csv(*csv_file, points.size(), csv_size(request.settings, points));
    }
    if (targets.svg) {
        outputs.push_back(&svg_file.emplace(*targets.svg));
    }
    if (targets.summary_csv) {
        outputs.push_back(&summary_csv_file.emplace(*targets.summary_csv));
    }
    const bool summary_shown = shows_summary(targets);
    tell_warnings(request, files, points);

    PlanSettings settings = request.settings;
    settings.figures = figures_read(csv_file.has_value());
    PlanSinks sinks;
    SummaryTally summary(settings);
    if (summary_shown || summary_csv_file) {
        sinks.tallies.push_back(&summary);
    }
    std::optional<PictureSketch> picture;
    if (svg_file) {
        const std::vector<std::string> labels = measured_labels(files);
        picture.emplace(settings, BandNames(labels.begin(), labels.end()),
                        designs_at_several_frequencies(request, points));
        sinks.tallies.push_back(&*picture);
    }
    std::optional<CsvSink> csv;
    if (csv_file) {
        csv.emplace(*csv_file, settings);
        sinks.texts.push_back(&*csv);
    }
    std::FILE* const terminal = progress_terminal();
    if (terminal != nullptr) {
        if (const auto note = long_plan_note(settings, points)) {
            tell(*note);
        }
    }
    {
        ProgressMeter progress(points.size(), terminal);
        design_all(settings, points, sinks, &progress);
    }
    clear_line_on_signal(-1);
    if (svg_file) {
        svg_file->write(draw_picture(svg_file->path(), [&] { return picture->svg(); }));
    }
    if (summary_csv_file) {
        summary_csv_file->write(summary.csv());
    }
    // The summary before any file is replaced: when it cannot be written, no file is.
    commit_outputs(outputs, [&] {
        if (summary_shown) {
            write_standard_output(
                summary.text(request.wide_summary ? SummaryLayout::wide : SummaryLayout::terminal));
        }
    });
    return 0;
}
