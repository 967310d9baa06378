// Files are told apart by the device and inode of the file each path opened; labels by the
// names of files and what a --band word would read.

#include "plan/command/measured_files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "plan/command/band_words.hpp"
#include "plan/command/option_values.hpp"
#include "plan/design/cpu_count.hpp"
#include "plan/points/measured_points.hpp"
#include "text/outside_text.hpp"

// Loads the measured files, labels them and turns them, with the frequencies and loads asked for,
// into the points of a plan. The list read_measured_files returns is what the other functions work
// on, and the labels run parallel to it, one per file in the same order. A repeated file or a plan
// without points ends in a UsageError, whereas a distant frequency pick only yields a note.
std::vector<TouchstoneFile> read_measured_files(const std::vector<std::string>& paths) {
    std::vector<TouchstoneFile> files;
    for (const std::string& path : paths) {
        TouchstoneFile file = read_touchstone(path, {}, usable_cpu_count());
        const auto same = std::ranges::find(files, file.identity, &TouchstoneFile::identity);
        if (same != files.end()) {
            throw UsageError(fmt::format("--s1p: '{}' is the file '{}' again", quoted_text(path),
                                         quoted_text(same->name)));
        }
        files.push_back(std::move(file));
    }
    return files;
}

namespace {

// Whether a person, or the summary, could take `name` for a row of the plan's own: a band
// (--band would read it), the summary's "freq" or "all".
bool names_a_plan_row(std::string_view name) {
    // Lengths must match too, so "ALL" is caught but "all2" is not. Only `name` is lowered, so the
    // rows listed here must be in lower case.
    for (const std::string_view row : {"freq", "all"}) {
        if (std::ranges::equal(name, row, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            return true;
        }
    }
    // parse_band serves purely as a test and its result is dropped: "7:8" reads as a range and so
    // counts as a band. Exceptions other than UsageError pass through.
    try {
        parse_band(name);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

// A file's name without its folders; the name itself where that leaves nothing.
std::string last_component(const std::string& name) {
    // filename() is empty for a path that ends in a slash.
    std::string last = std::filesystem::path(name).filename().string();
    return last.empty() ? name : last;
}

}  // namespace

std::vector<std::string> measured_labels(const std::vector<TouchstoneFile>& files) {
    std::vector<std::string> labels;
    for (const TouchstoneFile& file : files) {
        const std::string last = last_component(file.name);
        // The count includes the file itself, so above 1 means another one shares the name:
        // a/x.s1p and b/x.s1p are both labelled in full.
        const bool shared = std::ranges::count_if(files, [&last](const TouchstoneFile& other) {
                                return last_component(other.name) == last;
                            }) > 1;
        const std::string& name = shared ? file.name : last;
        // The test sees the raw name, before escaping; a file called ALL is labelled "./ALL".
        labels.push_back((names_a_plan_row(name) ? "./" : "") + escaped_text(name));
    }
    return labels;
}

PlanPoints measured_plan_points(const std::vector<FrequencySet>& frequencies,
                                const std::vector<std::complex<double>>& loads,
                                const std::vector<TouchstoneFile>& files) {
    PlanPoints points = plan_points(frequencies, loads, files, measured_labels(files));
    if (points.size() == 0) {
        std::string spans;
        for (const TouchstoneFile& file : files) {
            // front() and back() need at least one point in each file, and give its span only if
            // the points are in order of frequency.
            spans += fmt::format("{}'{}' spans {} to {} MHz", spans.empty() ? "" : ", ",
                                 quoted_text(file.name), file.points.front().freq_mhz,
                                 file.points.back().freq_mhz);
        }
        throw UsageError(fmt::format(
            "--band: no point of the Touchstone files lies within the bands given ({}; see --help)",
            spans));
    }
    return points;
}

std::vector<std::string> far_pick_notes(const std::vector<TouchstoneFile>& files,
                                        const std::vector<FrequencySet>& frequencies) {
    std::vector<std::string> notes;
    // `away` is a fraction: 0.25 is reported as 25 %.
    for (const FarPick& pick : far_picks(files, frequencies)) {
        notes.push_back(
            fmt::format("{}: --freq {} MHz picks its nearest point, at {} MHz, {:.0f} % away",
                        escaped_text(pick.file->name), pick.mhz, pick.picked_mhz, 100 * pick.away));
    }
    return notes;
}
