// Any command line of volkra-plan, its words the input's pieces between NUL bytes: the options
// either give a plan or are refused with one line of clean text that names what is wrong, and
// a small plan (no Touchstone file, which is not read here) is made into points, designed, and
// drawn as summary, CSV and picture in memory, each clean text: valid UTF-8 without control
// characters but the line ends. Nothing is written to any file.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plan/command/option_values.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/design/design_all.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/points/measured_points.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/summary.hpp"
#include "text/outside_text.hpp"

namespace {

// The most points designed, and the most in tuner mode (some 3,000 designs each): enough for
// every path of the design and the drawing, few enough to keep the runs fast.
constexpr std::size_t kMostPoints = 1000;
constexpr std::size_t kMostTunerPoints = 4;
// Wide enough for every message of the options: a fixed text, an option, a quoted value or two.
constexpr std::size_t kWidestMessage = 250;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Valid UTF-8 without control characters, but for `allowed_control`: such text is what
// escaped_text leaves as it is, but for doubling each backslash.
bool is_clean(std::string_view text, char allowed_control) {
    std::size_t from = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == allowed_control) {
            const std::string_view piece = text.substr(from, at - from);
            std::string doubled;
            for (const char character : piece) {
                doubled +=
                    character == '\\' ? std::string_view("\\\\") : std::string_view(&character, 1);
            }
            if (escaped_text(piece) != doubled) {
                return false;
            }
            from = at + 1;
        }
    }
    return true;
}

void check_refusal(const UsageError& error) {
    const std::string_view message = error.what();
    require(!message.empty());
    require(is_clean(message, '\0'));
    require(display_width(message) <= kWidestMessage);
}

std::size_t frequency_count(const PlanRequest& request) {
    std::size_t count = 0;
    for (const FrequencySet& set : request.frequencies) {
        count += set.mhz.size();
    }
    return count;
}

void plan(const PlanRequest& request) {
    if (!request.s1p_paths.empty()) {
        return;
    }
    const std::size_t most = request.settings.tuner ? kMostTunerPoints : kMostPoints;
    const std::size_t frequencies = frequency_count(request);
    if (frequencies == 0 || request.loads.size() > most / frequencies) {
        return;
    }
    const PlanPoints points = plan_points(request.frequencies, request.loads, {}, {});
    require(points.size() == frequencies * request.loads.size());
    const std::vector<PlanRow> rows = design_all(request.settings, points);
    require(is_clean(format_summary(request.settings, rows), '\n'));
    require(is_clean(plan_csv(rows, request.settings), '\n'));
    const std::string svg = plan_svg(rows, request.settings);
    require(is_clean(svg, '\n'));
    require(svg.find("<svg ") != std::string::npos && svg.ends_with("</svg>\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"volkra-plan"};
    std::size_t from = 0;
    while (from <= input.size()) {
        const std::size_t end = std::min(input.find('\0', from), input.size());
        words.emplace_back(input.substr(from, end - from));
        from = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    try {
        const auto parsed = parse_plan_options(static_cast<int>(argv.size()), argv.data());
        if (const auto* request = std::get_if<PlanRequest>(&parsed)) {
            plan(*request);
        } else {
            require(!std::get<PrintAndExit>(parsed).text.empty());
        }
    } catch (const UsageError& error) {
        check_refusal(error);
    }
    return 0;
}
