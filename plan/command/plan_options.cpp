// The options, their help texts and units, and the reading of each value.

#include "plan/command/plan_options.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/parameters.hpp"
#include "plan/command/band_words.hpp"
#include "plan/command/help_format.hpp"
#include "plan/command/option_values.hpp"
#include "plan/command/plan_size.hpp"
#include "plan/command/sizing_options.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/cables.hpp"
#include "plan/points/likely_slips.hpp"
#include "plan/points/loads.hpp"
#include "text/outside_text.hpp"

namespace {

// Written without line breaks, as WrappingHelpFormatter breaks it to the width of the help.
constexpr const char* kDescription =
    "volkra-plan: designs the T-network of an antenna tuner for many loads and frequencies at "
    "once, as the results screen of volkra designs one, and checks every design by exact "
    "circuit analysis.";

constexpr const char* kFooter =
    "Design parameters outside the limits shown are moved to the nearest limit, as volkra's "
    "prompts do; other values outside theirs are refused. "
    "Every load of --load, --swr, --grid and --chart is designed at every frequency (they need "
    "--freq or --band even beside --s1p), each load of a Touchstone file at its own frequency. A "
    "resistance below 1 ohm is designed as 1 ohm (with --line, at the line's input), but its "
    "network is checked, and a tuner set, for the load as it is; a load without positive "
    "resistance, given or measured, is not designed, its row marked not_passive.\n"
    "A plan holds at most {} loads and {} frequencies, and makes at most {} points ({} in "
    "tuner mode, {} in a sizing); a larger one is refused at once.\n"
    "In tuner mode a point is matched where a setting matches it exactly, whatever --max-swr "
    "is, or where the setting of lowest SWR is within --max-swr: matched, but not exact, its SWR "
    "in closest_swr; beyond that it is not_matched. The summary's figures are over every "
    "matched setting, and its most at limit is the end of a part's range (at_limits in the CSV) "
    "the settings of a band sit at most often: the part that stops the tuner.\n"
    "\n"
    "Examples:\n"
    "  volkra-plan --band 40m --points 1 --load 20,30 --a 1.5 --cmax 1000\n"
    "      one design at 7.15 MHz, as volkra's results screen gives it\n"
    "  volkra-plan --band hf --swr 3:72 --csv plan.csv\n"
    "      72 loads on the 3:1 SWR circle on the ten HF bands, one CSV row per design\n"
    "  volkra-plan --band hf --swr 2 --tuner 10:500,10:500,0.5:30\n"
    "      whether a tuner of 10-500 pF, 10-500 pF and 0.5-30 uH matches 2:1 everywhere\n"
    "  volkra-plan --band 10m --swr 3 --tuner 25:250,25:250,0.5:28\n"
    "      the 3:1 circle of 10m: all 108 points matched, 29 not exact (up to 1.40:1), the "
    "coil at its least (l_min) in 88 settings; with --max-swr 1.2, 9 not matched\n"
    "  volkra-plan --s1p antenna.s1p --band 40m --line rg213,30\n"
    "      the points of a measured antenna within 40m, seen through 30 m of RG-213\n"
    "  volkra-plan --band 40m --chart 41 --tuner 15:250,15:250,0.3:12 --svg reach.svg\n"
    "      where a tuner of 15-250 pF and 0.3-12 uH matches on the Smith chart of 40m\n"
    // Wider than the help: continued as a shell would take it, not wrapped where it would read
    // as an option of the list above.
    "  volkra-plan --band 80m --band 40m --band 20m --swr 3 --min-efficiency 90 \\\n"
    "    --size-tuner\n"
    "      for each capacitor maximum, the least coil that matches 3:1 there at 90 %\n"
    "  volkra-plan --s1p loop.s1p --band 17m --tuner 10:500,10:500,0.3:30 --sheet\n"
    "      the fewest settings that keep a loop within 1.5:1 on 17m, how far each holds\n";

// The number of loads on an SWR circle when --swr gives none.
constexpr int kDefaultCircleLoads = 36;

// Runs `read`, saying in any refusal which option it was.
// A refusal that starts with the option's name already says which it was.
void for_option(const CLI::Option* option, const std::function<void()>& read) {
    try {
        read();
    } catch (const UsageError& error) {
        const std::string& name = option->get_name();
        if (std::string_view(error.what()).starts_with(name + " ")) {
            throw;
        }
        throw UsageError(fmt::format("{}: {}", name, error.what()));
    }
}

// As the prompts do, a number beyond the range of a double is moved to the limit on its side
// where there is one; where there is none it is refused, as read_number refuses it.
double read_parameter(std::string_view text, Parameter parameter) {
    // An infinity that is still there after clamping means that its side has no limit. The text is
    // then read a second time by read_number for the sake of its refusal. With the limits the help
    // gives, an "A" of 1e400 becomes 20.
    const double value = parameter_spec(parameter).prompt.clamped(read_number_beyond_range(text));
    return std::isfinite(value) ? value : read_number(text);
}

// The real part is the resistance and the imaginary part the reactance, so "20,30" is 20 + j30
// ohm.
std::complex<double> read_load(std::string_view text) {
    const auto parts = split_fields(text, ',', 2, "R,X");
    return {read_number(parts[0]), read_number(parts[1])};
}

// Refuses loads made around RG that a double cannot hold (an SWR of 1e300 around an RG of
// 1e300), which `what` names.
void check_loads_finite(const std::vector<std::complex<double>>& loads, const std::string& what) {
    // Both parts have to be finite; isfinite turns away a NaN as well as an infinity, and one such
    // load refuses the whole set.
    if (!std::ranges::all_of(loads, [](std::complex<double> load) {
            return std::isfinite(load.real()) && std::isfinite(load.imag());
        })) {
        throw UsageError(what + " gives loads beyond the range of a number");
    }
}

// "S[:N]": an SWR of at least 1 and how many loads on its circle.
std::pair<double, int> read_swr_count(std::string_view text) {
    const std::size_t fields = text.find(':') == std::string_view::npos ? 1 : 2;
    const auto parts = split_fields(text, ':', fields, "S[:N]");
    const double swr = read_number(parts[0]);
    if (swr < 1) {
        throw UsageError(fmt::format("an SWR of {} is below 1", swr));
    }
    return {swr, fields == 2 ? read_count(parts[1]) : kDefaultCircleLoads};
}

std::vector<std::complex<double>> read_swr_circle(std::string_view text, double rg) {
    const auto [swr, count] = read_swr_count(text);
    std::vector<std::complex<double>> loads = swr_circle(swr, count, rg);
    check_loads_finite(loads,
                       fmt::format("an SWR of {} on {} loads around RG {} ohm", swr, count, rg));
    return loads;
}

// "LOW:HIGH:N".
std::pair<Range, int> read_spaced(std::string_view text, std::string_view form) {
    const auto parts = split_fields(text, ':', 3, form);
    // Joins the first two fields again, with the colon between them, by spanning from the start of
    // one to the end of the other: "10:50:5" gives "10:50" for read_range. This holds only while
    // split_fields returns views into `text` itself; fields copied elsewhere would make the span
    // meaningless.
    const std::string_view ends(parts[0].data(), parts[1].data() + parts[1].size());
    return {read_range(ends, form), read_count(parts[2])};
}

// "N[:SMAX]": the whole chart, or the part of it within the circle of SWR SMAX.
ReflectionGrid read_chart(std::string_view text) {
    const std::size_t fields = text.find(':') == std::string_view::npos ? 1 : 2;
    const auto parts = split_fields(text, ':', fields, "N[:SMAX]");
    const int count = read_count(parts[0]);
    ReflectionGrid grid{count, 1};
    if (fields == 2) {
        const double swr = read_number(parts[1]);
        if (!(swr > 1)) {
            throw UsageError(
                fmt::format("an SWR of {} leaves no chart to cover: give one above 1", swr));
        }
        grid.max_reflection = (swr - 1) / (swr + 1);
    }
    // Limited by its loads, the cells within the circle, not by all N x N cells.
    check_planned(0, reflection_grid_count(grid), "loads");
    return grid;
}

LoadGrid read_grid(std::string_view text) {
    const auto parts = split_fields(text, ',', 2, "R1:R2:NR,X1:X2:NX");
    const auto [r, r_count] = read_spaced(parts[0], "R1:R2:NR");
    const auto [x, x_count] = read_spaced(parts[1], "X1:X2:NX");
    check_planned(0, static_cast<std::size_t>(r_count) * static_cast<std::size_t>(x_count),
                  "loads");
    return {r, r_count, x, x_count};
}

// "DB100@MHZ": a matched loss of at least 0 dB per 100 m at a frequency above 0.
LossFigure read_loss_figure(std::string_view text) {
    // A loss of exactly 0 is let through, as a line without loss; a frequency of 0 is not, because
    // the loss is scaled from this frequency to others.
    const auto parts = split_fields(text, '@', 2, "DB100@MHZ");
    const LossFigure figure{read_number(parts[0]), read_number(parts[1])};
    if (figure.db_per_100m < 0) {
        throw UsageError(fmt::format("a loss of {} dB per 100 m is below 0", figure.db_per_100m));
    }
    check_frequency(figure.mhz);
    return figure;
}

// Shared by both forms of --line, so that a named cable and one given by its numbers obey the same
// rule.
void check_length(double length_m) {
    if (!(length_m > 0)) {
        throw UsageError(fmt::format("a length of {} m is not above 0", length_m));
    }
}

// The share of the first figure's loss in the dielectric, from the law through both figures.
double read_dielectric_share(const std::array<LossFigure, 2>& figures) {
    const auto [first, second] = figures;
    // The law has two unknowns, the conductors' part and the dielectric's, and two figures at one
    // frequency cannot separate them.
    if (first.mhz == second.mhz) {
        throw UsageError(
            fmt::format("both losses are at {} MHz: give them at two frequencies", first.mhz));
    }
    // Without any loss there is nothing to divide, and the share would be 0 / 0; 0 stands for it.
    if (first.db_per_100m == 0 && second.db_per_100m == 0) {
        return 0;
    }
    // Taken at the first figure's frequency, because read_feed_line stores that figure as the
    // line's loss and the share has to belong to it. With 1 dB at 10 MHz and 3 dB at 40 MHz, the
    // conductors' part doubles and the dielectric's grows fourfold, so the parts are 0.5 dB each
    // and the share is 0.5.
    const double share = fit_matched_loss(figures, first.mhz).dielectric_share;
    // With 1 dB at 10 MHz, the loss at 40 MHz has to lie from 2 dB (share 0) to 4 dB (share 1); 5
    // dB would give a share of 1.5. Negated, the test refuses a NaN as well.
    if (!(share >= 0 && share <= 1)) {
        throw UsageError(fmt::format(
            "losses of {} dB per 100 m at {} MHz and {} at {} MHz do not grow between the square "
            "root of the frequency (the conductors') and the frequency (the dielectric's)",
            first.db_per_100m, first.mhz, second.db_per_100m, second.mhz));
    }
    return share;
}

// "Z0,LENGTH_M,VF,DB100@MHZ", the loss all in the conductors, or with a second DB100@MHZ that
// splits it into its conductor and dielectric shares; or "NAME,LENGTH_M" of a named line.
FeedLine read_feed_line(std::string_view text) {
    constexpr std::string_view form = "Z0,LENGTH_M,VF,DB100@MHZ[,DB100@MHZ] or NAME,LENGTH_M";
    // The number of commas chooses the form: two fields are a named line, five a line with two
    // loss figures. Any other number is split as four fields, so that a wrong count is measured
    // against the numeric form.
    const auto fields = static_cast<std::size_t>(std::ranges::count(text, ',')) + 1;
    if (fields == 2) {
        const auto parts = split_fields(text, ',', 2, form);
        // Looked up before the length is read, so an unknown name is told first even where the
        // length is wrong as well.
        const NamedCable* cable = find_cable(parts[0]);
        if (cable == nullptr) {
            throw UsageError(
                fmt::format("unknown line '{}'; the known lines are {} (see --list-lines), or give "
                            "Z0,LENGTH_M,VF,DB100@MHZ",
                            quoted_text(parts[0]), known_cable_names()));
        }
        const double length_m = read_number(parts[1]);
        check_length(length_m);
        return cable_line(*cable, length_m);
    }
    const auto parts = split_fields(text, ',', fields == 5 ? 5 : 4, form);
    const double z0_ohm = read_number(parts[0]);
    if (!(z0_ohm > 0)) {
        throw UsageError(
            fmt::format("a characteristic impedance of {} ohm is not above 0", z0_ohm));
    }
    const double length_m = read_number(parts[1]);
    check_length(length_m);
    const double velocity_factor = read_number(parts[2]);
    // A velocity factor is a fraction of the speed of light, which a wave on the line does not
    // exceed; exactly 1 is allowed.
    if (!(velocity_factor > 0 && velocity_factor <= 1)) {
        throw UsageError(
            fmt::format("a velocity factor of {} is not above 0 and at most 1", velocity_factor));
    }
    const LossFigure loss = read_loss_figure(parts[3]);
    // The first loss figure becomes the line's reference, loss and frequency together. The
    // dielectric share is not given here and is set below when there is a second figure.
    FeedLine line{z0_ohm, length_m, velocity_factor, loss.db_per_100m, loss.mhz};
    if (fields == 5) {
        // The order of the two figures matters: the share returned is that of the first, the one
        // stored in the line above.
        line.dielectric_share = read_dielectric_share({loss, read_loss_figure(parts[4])});
    }
    return line;
}

// A part's setting is a capacitance or an inductance above 0: a real part has some at its
// lowest setting, and the search of the settings works with their reactances, which 0 makes
// infinite or zero.
TunerRanges read_tuner(std::string_view text) {
    const auto parts = split_fields(text, ',', 3, "C1MIN:C1MAX,C2MIN:C2MAX,LMIN:LMAX");
    const TunerRanges tuner{read_range(parts[0], "C1MIN:C1MAX"),
                            read_range(parts[1], "C2MIN:C2MAX"), read_range(parts[2], "LMIN:LMAX")};
    // Pairs each range with the wording of its refusal, in the order they are typed, so that the
    // first bad part is the one named. The ranges are references into `tuner`, which outlives the
    // table.
    const struct {
        const Range& range;
        const char* what;
    } parts_of_tuner[] = {
        {tuner.c1, "a C1 of {} pF"}, {tuner.c2, "a C2 of {} pF"}, {tuner.l, "an L of {} uH"}};
    for (const auto& part : parts_of_tuner) {
        // The low end is the one to test, being the smallest setting the part can take.
        if (part.range.min <= 0) {
            // The wording comes from the table and is not a constant the compiler could check,
            // hence fmt::runtime. A range of 0:500 for C1 reads "a C1 of 0 pF is not above 0:
            // ...".
            throw UsageError(fmt::format(fmt::runtime(part.what), part.range.min) +
                             " is not above 0: a real part has some at its lowest setting");
        }
    }
    return tuner;
}

// "Q" as a constant, moved into the limits of `parameter`; or "Q@MHZ", a Q above 0 at a
// frequency above 0 from which it grows as the square root of the frequency, moved into the
// limits at each frequency.
std::pair<double, std::optional<double>> read_quality(std::string_view text, Parameter parameter) {
    if (text.find('@') == std::string_view::npos) {
        return {read_parameter(text, parameter), std::nullopt};
    }
    const auto parts = split_fields(text, '@', 2, "Q@MHZ");
    const double q = read_number(parts[0]);
    if (!(q > 0)) {
        throw UsageError(fmt::format("a Q of '{}' is not above 0", quoted_text(parts[0])));
    }
    const double mhz = read_number(parts[1]);
    check_frequency(mhz);
    return {q, mhz};
}

// "V1,V2,A[,W]": each a number above 0.
PartRatings read_rating(std::string_view text) {
    const std::size_t fields = text.find(',') == std::string_view::npos
                                   ? 1
                                   : static_cast<std::size_t>(std::ranges::count(text, ',')) + 1;
    const auto parts = split_fields(text, ',', fields == 4 ? 4 : 3, "V1,V2,A[,W]");
    std::vector<double> values;
    for (const std::string_view part : parts) {
        const double value = read_number(part);
        if (!(value > 0)) {
            throw UsageError(fmt::format("a rating of '{}' is not above 0", quoted_text(part)));
        }
        values.push_back(value);
    }
    return {values[0], values[1], values[2],
            values.size() == 4 ? std::optional(values[3]) : std::nullopt};
}

double read_duty(std::string_view text) {
    const double duty = read_number(text);
    if (!(duty >= 0 && duty <= 1)) {
        throw UsageError(fmt::format("a duty of {} is not from 0 to 1", duty));
    }
    return duty;
}

// "LO:HI", a part of 0 to 100 % of some width: the picture's scale of efficiency.
Range read_efficiency_scale(std::string_view text) {
    const Range scale = read_range(text, "LO:HI");
    if (!(scale.min >= 0 && scale.max <= 100)) {
        throw UsageError(
            fmt::format("a scale of {} to {} % is not within 0 to 100", scale.min, scale.max));
    }
    if (!(scale.min < scale.max)) {
        throw UsageError(fmt::format("a scale from {} to {} % has no width: give LO below HI",
                                     scale.min, scale.max));
    }
    return scale;
}

// "C1,C2,L": one setting of the parts, pF, pF and uH, each above 0.
PartValues read_setting(std::string_view text) {
    const auto parts = split_fields(text, ',', 3, "C1,C2,L");
    const PartValues values{read_number(parts[0]), read_number(parts[1]), read_number(parts[2])};
    const std::pair<double, const char*> parts_of_setting[] = {{values.c1_pf, "a C1 of {} pF"},
                                                               {values.c2_pf, "a C2 of {} pF"},
                                                               {values.l_uh, "an L of {} uH"}};
    for (const auto& [value, what] : parts_of_setting) {
        if (!(value > 0)) {
            throw UsageError(fmt::format(fmt::runtime(what), value) + " is not above 0");
        }
    }
    return values;
}

// What --sheet needs: the tuner's ranges to choose its settings within, and measured files
// alone, whose neighbouring points its settings are held over.
void check_sheet(const CLI::App& app) {
    if (app.count("--size-tuner") > 0) {
        throw UsageError(
            "--sheet and --size-tuner: a sheet is of the tuner --tuner gives, a sizing finds "
            "one; give one of them");
    }
    if (app.count("--tuner") == 0) {
        throw UsageError("--sheet needs --tuner: the part ranges its settings are chosen within");
    }
    if (app.count("--s1p") == 0) {
        throw UsageError("--sheet needs --s1p: the measured antenna it is made for");
    }
    if (app.count("--summary-csv") > 0) {
        throw UsageError("--sheet has no summary CSV: --csv holds the sheet");
    }
    for (const char* other : {"--load", "--swr", "--grid", "--chart", "--freq"}) {
        if (app.count(other) > 0) {
            throw UsageError(fmt::format(
                "--sheet is made for the points of --s1p, cut by --band only: not with {}", other));
        }
    }
}

// The file an output goes to: "-" for standard output, never an empty name.
std::string read_output_path(const std::string& text) {
    if (text.empty()) {
        throw UsageError("no file name");
    }
    return text;
}

// CLI11's refusals in our words: an option at the end of the line (or with "=") without its
// value, a flag with one; anything else on one line as CLI11 says it, cut short.
UsageError parse_failure(const CLI::App& app, const CLI::ParseError& error) {
    // CLI11 starts such a message with the option's name and a colon. A message without a colon is
    // looked up whole, matches no option and leaves the pointer null, which the next test allows
    // for.
    const std::string message = error.what();
    const CLI::Option* option = app.get_option_no_throw(message.substr(0, message.find(':')));
    if (option != nullptr && dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return UsageError(
            fmt::format("{}: no value given ({})", option->get_name(), option->get_type_name()));
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        // A flag given a value, "--version=3": CLI11 names it in "Could not convert: NAME = ...".
        const auto flags =
            app.get_options([](const CLI::Option* o) { return o->get_expected_max() == 0; });
        for (const CLI::Option* flag : flags) {
            // The blanks and the equals sign around the name keep a flag from being found inside a
            // longer word of the message.
            if (message.find(" " + flag->get_name() + " = ") != std::string::npos) {
                return UsageError(fmt::format("{} takes no value", flag->get_name()));
            }
        }
    }
    // A message of CLI11 may hold line breaks, while main prints a refusal as one line after the
    // program's name.
    std::string one_line = message;
    std::replace(one_line.begin(), one_line.end(), '\n', ' ');
    return UsageError(quoted_text(one_line));
}

// CLI11 gives an option the word after it even where that word is another option, so that in
// "--load --rg 5" --load takes "--rg" and 5 is left over: an option's value that is the name of
// an option is the value missing, named before anything else is read.
void refuse_options_as_values(const CLI::App& app) {
    // parse_order names an option once for each time it was given, and results holds its values in
    // the same order, so counting the occurrences pairs each with its own value. That relies on an
    // option taking one word at a time.
    std::map<const CLI::Option*, std::size_t> occurrences;
    for (const CLI::Option* option : app.parse_order()) {
        const std::vector<std::string>& values = option->results();
        const std::size_t occurrence = occurrences[option]++;
        if (occurrence >= values.size()) {
            continue;
        }
        const std::string& value = values[occurrence];
        // A leading dash alone does not condemn a value, since negative numbers and the "-" for
        // standard output start with one too; the word must also be the name of an option of this
        // program.
        if (value.starts_with('-') && app.get_option_no_throw(value) != nullptr) {
            throw UsageError(fmt::format("{}: no value given ({}) before {}", option->get_name(),
                                         option->get_type_name(), value));
        }
    }
}

// Words no option took: an unknown option is named first, as the likelier mistake, with the
// known option nearest it.
void refuse_extras(const CLI::App& app, const std::vector<std::string>& extras) {
    if (extras.empty()) {
        return;
    }
    if (std::ranges::find(extras, "--") != extras.end()) {
        throw UsageError("'--' ends the options, but volkra-plan takes nothing else (see --help)");
    }
    const auto option = std::ranges::find_if(
        extras, [](const std::string& word) { return word.size() > 1 && word[0] == '-'; });
    if (option != extras.end()) {
        std::vector<std::string> names;
        for (const CLI::Option* known : app.get_options()) {
            names.push_back(known->get_name());
        }
        const std::string_view word = std::string_view(*option).substr(0, option->find('='));
        const std::optional<std::string> nearest = nearest_name(word, names);
        throw UsageError(fmt::format("unknown option {}{} (see --help)", quoted_text(*option),
                                     nearest ? fmt::format("; did you mean {}?", *nearest) : ""));
    }
    throw UsageError(
        fmt::format("unexpected argument '{}' (see --help)", quoted_text(extras.front())));
}

}  // namespace

namespace {

// What --list-lines prints: the named lines, and how --line takes one.
std::string line_list() {
    return cable_table() +
           " --line NAME,LENGTH_M takes a line by its name,\n"
           "in either case, with or without its hyphens.\n";
}

// The options as CLI11 holds them: the option by its flag, and whether each flag that takes no
// value was given.
struct Declared {
    std::map<std::string, CLI::Option*, std::less<>> options;
    std::map<std::string, bool, std::less<>> flags;

    CLI::Option* option(std::string_view flag) const { return options.find(flag)->second; }
    bool given(std::string_view flag) const { return !option(flag)->empty(); }
};

// A likely slip is told once for each option, with the first value that shows it.
class Slips {
  public:
    explicit Slips(PlanRequest& request) : request_(request) {}

    void warn(const CLI::Option* option, const std::optional<std::string>& slip) {
        if (slip && warned_.insert(option).second) {
            request_.warnings.push_back(fmt::format("{}: {}", option->get_name(), *slip));
        }
    }

  private:
    PlanRequest& request_;
    std::set<const CLI::Option*> warned_;
};

// What the reading of one option's value works on: the app, for what other options were given;
// the request it goes into; and the option, whose likely slips are told in its name.
struct Reading {
    const CLI::App& app;
    PlanRequest& request;
    SizingOptions& sizing;
    Slips& slips;
    const CLI::Option* option;

    void warn(const std::optional<std::string>& slip) const { slips.warn(option, slip); }
};

// How an option takes its values.
enum class Takes {
    kFlag,  // none
    kOnce,  // one, and given at most once
    kEach,  // one each time it is given, all of them kept
};

// An option: its flag, the name of its value, the group --help lists it in, how it takes its
// values, its help (with the defaults of PlanSettings{}, PlanRequest{} and SizingRequest{}), and
// how a given value is read into the request, or nullptr where it is read apart: --list-lines
// before anything, the loads and frequencies in the order given, as the plan's points are. A
// design parameter's default is read as if given, to be moved into its limits as the prompts
// move their hints ("A" 1 is 1.000001).
struct OptionEntry {
    std::string_view flag;
    std::string_view value_name;
    std::string_view group;
    Takes takes;
    std::string (*help)();
    void (*read)(const Reading& reading, const std::string& text);
    std::string (*default_text)() = nullptr;
};

// The default of a design parameter, as a prompt's hint.
std::string parameter_default(double PlanSettings::*field) {
    return fmt::format("{}", PlanSettings{}.*field);
}

// The limits a prompt moves a value into, as the help gives them: ", at least 30", ", from 50
// to 99999999", or nothing.
std::string limits_text(const Limits& limits) {
    const bool lower = std::isfinite(limits.lower);
    const bool upper = std::isfinite(limits.upper);
    if (lower && upper) {
        return fmt::format(", from {} to {}", limits.lower, limits.upper);
    }
    return lower   ? fmt::format(", at least {}", limits.lower)
           : upper ? fmt::format(", at most {}", limits.upper)
                   : "";
}

// The help of a design parameter: `what`, its default and the limits kParameters gives it, and
// `more`.
std::string parameter_help(Parameter parameter, double PlanSettings::*field, std::string_view what,
                           std::string_view more = "") {
    return fmt::format("{} (default {}{}){}", what, PlanSettings{}.*field,
                       limits_text(parameter_spec(parameter).prompt), more);
}

// A Q given as a constant or as Q@MHZ into its fields.
void read_q(const Reading& reading, const std::string& text, Parameter parameter,
            double PlanSettings::*q, std::optional<double> PlanSettings::*at_mhz) {
    PlanSettings& settings = reading.request.settings;
    std::tie(settings.*q, settings.*at_mhz) = read_quality(text, parameter);
    if (settings.*at_mhz) {
        reading.warn(frequency_slip(*(settings.*at_mhz)));
    }
}

// A path of --s1p: named, and each file once.
void read_s1p_path(const Reading& reading, const std::string& path) {
    std::vector<std::string>& paths = reading.request.s1p_paths;
    if (path.empty()) {
        throw UsageError("no file name");
    }
    if (std::ranges::find(paths, path) != paths.end()) {
        throw UsageError(fmt::format("'{}' is given twice", quoted_text(path)));
    }
    paths.push_back(path);
}

void read_svg_path(const Reading& reading, const std::string& text) {
    PlanRequest& request = reading.request;
    request.svg_path = read_output_path(text);
    if (request.svg_path == "-" && request.csv_path == "-") {
        throw UsageError("standard output already takes the CSV (--csv -); give a file");
    }
    reading.warn(picture_name_slip(*request.svg_path));
}

void read_summary_csv_path(const Reading& reading, const std::string& text) {
    PlanRequest& request = reading.request;
    request.summary_csv_path = read_output_path(text);
    if (request.summary_csv_path == "-" && (request.csv_path == "-" || request.svg_path == "-")) {
        throw UsageError(
            fmt::format("standard output already takes the {}; give a file",
                        request.csv_path == "-" ? "CSV (--csv -)" : "picture (--svg -)"));
    }
}

void read_max_swr(const Reading& reading, const std::string& text) {
    double& max_swr = reading.request.settings.max_swr;
    max_swr = read_number(text);
    if (max_swr < 1) {
        throw UsageError(fmt::format("an SWR of {} is below 1", max_swr));
    }
}

void read_min_efficiency(const Reading& reading, const std::string& text) {
    double& pct = reading.request.settings.min_efficiency_pct;
    pct = read_number(text);
    if (!(pct >= 0 && pct <= 100)) {
        throw UsageError(fmt::format("an efficiency of {} % is not from 0 to 100", pct));
    }
    reading.warn(percentage_slip(pct));
}

void read_duty_option(const Reading& reading, const std::string& text) {
    reading.request.settings.duty = read_duty(text);
    if (!reading.request.settings.rating) {
        reading.warn(
            std::string("without --rating it changes nothing: it scales the coil's "
                        "watts against their rating alone"));
    }
}

void read_setting_option(const Reading& reading, const std::string& text) {
    PlanSettings& settings = reading.request.settings;
    if (settings.tuner) {
        throw UsageError("--setting is in place of --tuner: give one of them");
    }
    settings.setting = read_setting(text);
    reading.warn(part_values_slip(*settings.setting));
}

void read_size_minima_option(const Reading& reading, const std::string& text) {
    SizingRequest& sizing = reading.sizing.request;
    reading.sizing.minima_given = true;
    read_size_minima(text, sizing);
    reading.warn(part_values_slip({sizing.cmin_pf, sizing.cmin_pf, sizing.lmin_uh}));
}

constexpr std::string_view kParameters = "Design parameters";
constexpr std::string_view kLoads = "Loads (any mix, each repeatable)";
constexpr std::string_view kFrequencies =
    "Frequencies (each repeatable; of a Touchstone file they select points)";
constexpr std::string_view kFeedLine = "Feed line";
constexpr std::string_view kStatuses = "Statuses (from the exact check of each built network)";
constexpr std::string_view kRatings = "Ratings";
constexpr std::string_view kModes = "Tuner mode and output";
constexpr std::string_view kSizing = "Sizing a tuner";

// Every option, in the order --help lists them and their values are read.
const OptionEntry kOptions[] = {
    {"--rg", "OHMS", kParameters, Takes::kOnce,
     [] {
         return parameter_help(Parameter::RG, &PlanSettings::rg,
                               "resistance the transmitter should see, ohm");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.rg = read_parameter(text, Parameter::RG);
     },
     [] { return parameter_default(&PlanSettings::rg); }},
    {"--a", "A", kParameters, Takes::kOnce,
     [] {
         return parameter_help(Parameter::AA, &PlanSettings::a,
                               "the parameter \"A\", which sets the network's L/C ratio");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.a = read_parameter(text, Parameter::AA);
     },
     [] { return parameter_default(&PlanSettings::a); }},
    {"--ql", "Q[@MHZ]", kParameters, Takes::kOnce,
     [] {
         return parameter_help(
             Parameter::QL, &PlanSettings::ql, "coil Q",
             ", which an arm that needs an inductor also has; or Q at MHZ, growing as the square "
             "root of the frequency and moved into those limits at each frequency");
     },
     [](const Reading& r, const std::string& text) {
         read_q(r, text, Parameter::QL, &PlanSettings::ql, &PlanSettings::ql_at_mhz);
     },
     [] { return parameter_default(&PlanSettings::ql); }},
    {"--qc", "Q[@MHZ]", kParameters, Takes::kOnce,
     [] {
         return parameter_help(Parameter::QC, &PlanSettings::qc, "Q of both capacitors",
                               "; or Q at MHZ, growing as the square root of the frequency");
     },
     [](const Reading& r, const std::string& text) {
         read_q(r, text, Parameter::QC, &PlanSettings::qc, &PlanSettings::qc_at_mhz);
     },
     [] { return parameter_default(&PlanSettings::qc); }},
    {"--cmax", "PF", kParameters, Takes::kOnce,
     [] {
         return parameter_help(
             Parameter::CMAX, &PlanSettings::cmax,
             "largest capacitor setting, pF: \"A\" is raised until C1 and C2 are below it");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.cmax = read_parameter(text, Parameter::CMAX);
         // Told of the value as given: below the least the program takes, it is raised to that.
         r.warn(capacitance_slip(read_number_beyond_range(text)));
     },
     [] { return parameter_default(&PlanSettings::cmax); }},
    {"--power", "W", kParameters, Takes::kOnce,
     [] {
         return parameter_help(Parameter::WATTS, &PlanSettings::power,
                               "RF power into the network, W");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.power = read_parameter(text, Parameter::WATTS);
     },
     [] { return parameter_default(&PlanSettings::power); }},
    {"--load", "R,X", kLoads, Takes::kEach, [] { return std::string("a load of R + jX ohm"); },
     nullptr},
    {"--swr", "S[:N]", kLoads, Takes::kEach,
     [] {
         return fmt::format(
             "N loads (default {}) on the circle of SWR S around RG, at reflection "
             "angles k x 360/N degrees, the first at S x RG + j0",
             kDefaultCircleLoads);
     },
     nullptr},
    {"--grid", "R1:R2:NR,X1:X2:NX", kLoads, Takes::kEach,
     [] {
         return std::string(
             "NR x NX loads, NR resistances from R1 to R2 and NX reactances from "
             "X1 to X2 ohm, evenly spaced, both ends included");
     },
     nullptr},
    // One grid only: the picture fills its cells, and two grids would not tile.
    {"--chart", "N[:SMAX]", kLoads, Takes::kOnce,
     [] {
         return std::string(
             "loads over the Smith chart: an N x N grid of reflection coefficients "
             "against RG, a load at the centre of each cell inside the rim, or "
             "inside the circle of SWR SMAX; the picture fills the cells (in tuner "
             "mode, the region the tuner matches on each band)");
     },
     nullptr},
    {"--s1p", "FILE", kLoads, Takes::kEach,
     [] {
         return std::string(
             "the loads a one-port Touchstone file measured, each designed at its "
             "own frequency; --freq and --band then select its points (the nearest "
             "to each --freq, those within each --band), and without them every "
             "point is designed; the band of its rows is the file's name, or its "
             "name as given where two files share a name");
     },
     read_s1p_path},
    {"--freq", "MHZ", kFrequencies, Takes::kEach, [] { return std::string("a frequency, MHz"); },
     nullptr},
    {"--band", "NAME|F1:F2", kFrequencies, Takes::kEach,
     [] { return fmt::format("a band: {} (160m to 10m), or F1:F2 in MHz", known_band_names()); },
     nullptr},
    {"--points", "N", kFrequencies, Takes::kOnce,
     [] {
         return fmt::format(
             "frequencies per band, evenly spaced, both edges included; 1 is the "
             "centre (default {}, at most {})",
             PlanRequest{}.points_per_band, kMostPlanned);
     },
     [](const Reading& r, const std::string& text) {
         r.request.points_per_band = read_count(text);
     }},
    {"--line", "Z0,LENGTH_M,VF,DB100@MHZ[,DB100@MHZ]|NAME,LENGTH_M", kFeedLine, Takes::kOnce,
     [] {
         return std::string(
             "every load is at the far end of a feed line of Z0 ohm and LENGTH_M "
             "m (both above 0) and velocity factor VF (above 0, at most 1) that "
             "loses DB100 dB per 100 m matched at MHZ MHz in its conductors, "
             "growing as the square root of the frequency; a second DB100@MHZ, at "
             "another frequency, splits the loss into the conductors' and the "
             "dielectric's, which grows as the frequency; or LENGTH_M m of a line "
             "--list-lines names; the tuner is designed for the line's input");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.line = read_feed_line(text);
     }},
    {"--list-lines", "", kFeedLine, Takes::kFlag,
     [] {
         return std::string(
             "print the named feed lines (impedance, velocity factor, matched loss "
             "across the bands) and exit");
     },
     nullptr},
    {"--max-swr", "S", kStatuses, Takes::kOnce,
     [] {
         return fmt::format(
             "a design whose network has a true SWR above S is mismatched; in "
             "tuner mode a point no setting brings within S is not_matched "
             "(default {}, at least 1)",
             PlanSettings{}.max_swr);
     },
     read_max_swr},
    {"--min-efficiency", "PCT", kStatuses, Takes::kOnce,
     [] {
         return fmt::format(
             "a design whose network has a true efficiency below PCT % has "
             "low_efficiency (default {}, from 0 to 100); with --size-tuner, the "
             "floor every match must reach, below 100",
             PlanSettings{}.min_efficiency_pct);
     },
     read_min_efficiency},
    {"--rating", "V1,V2,A[,W]", kRatings, Takes::kOnce,
     [] {
         return std::string(
             "the peak volts C1 and C2 stand, the coil's rms amperes and, if "
             "given, the watts it may dissipate, each above 0: every row gets "
             "max_power_w, the most power within all of them, and limited_by, "
             "what sets it; a row below --power is over_rating; in tuner mode each "
             "point gets the most efficient exact match within them, else the "
             "match that stands the most");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.rating = read_rating(text);
     }},
    {"--duty", "F", kRatings, Takes::kOnce,
     [] {
         return fmt::format(
             "with --rating, the share of --power the coil heats with on average, "
             "against its watt rating: about 0.3 for SSB, 0.4 for CW (default {}, "
             "from 0 to 1); volts and amperes stay those of the peak power",
             PlanSettings{}.duty);
     },
     read_duty_option},
    {"--tuner", "C1MIN:C1MAX,C2MIN:C2MAX,LMIN:LMAX", kModes, Takes::kOnce,
     [] {
         return std::string(
             "the part ranges of a real tuner, pF, pF and uH, each above 0: each "
             "point gets the setting within them that matches it exactly at the "
             "highest true efficiency, or where none does the setting of lowest "
             "true SWR, in the CSV as closest_swr: matched but not exact up to "
             "--max-swr, not_matched above it; at_limits names the range ends the "
             "setting sits at");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.tuner = read_tuner(text);
         r.warn(tuner_ranges_slip(*r.request.settings.tuner));
     }},
    {"--setting", "C1,C2,L", kModes, Takes::kOnce,
     [] {
         return std::string(
             "in place of --tuner: every point analysed with this one setting of "
             "the parts, C1 and C2 in pF and L in uH, each above 0 (true SWR, "
             "efficiency, what the parts carry, power at the antenna)");
     },
     read_setting_option},
    {"--sheet", "", kModes, Takes::kFlag,
     [] {
         return std::string(
             "with --tuner and --s1p (and --band to cut the files): for each file "
             "and band the fewest settings that keep every point the tuner "
             "matches within --max-swr, each serving a stretch of frequencies, the "
             "worst efficiency over what each serves as high as it can be, and how "
             "far each holds; the summary, --csv and --svg then show the sheet");
     },
     [](const Reading& r, const std::string&) {
         check_sheet(r.app);
         r.request.sheet = true;
     }},
    {"--csv", "FILE", kModes, Takes::kOnce,
     [] {
         return std::string(
             "one CSV row per design (with --size-tuner, per size) into FILE, "
             "written whole or not at all (- for standard output, and then no "
             "summary)");
     },
     [](const Reading& r, const std::string& text) {
         r.request.csv_path = read_output_path(text);
     }},
    {"--svg", "FILE", kModes, Takes::kOnce,
     [] {
         return std::string(
             "the picture of the plan (with --size-tuner, the sizing's front), "
             "one SVG, into FILE, written whole or not at all (- for standard "
             "output, and then no summary)");
     },
     read_svg_path},
    {"--efficiency-scale", "LO:HI", kModes, Takes::kOnce,
     [] {
         return std::string(
             "the picture's colour scale of efficiency (with a line, of the power "
             "reaching the antenna) from LO to HI %, 0 <= LO < HI <= 100, the "
             "same for every plan, values beyond it drawn in the colours of its "
             "ends (default fitted to the plan)");
     },
     [](const Reading& r, const std::string& text) {
         r.request.settings.efficiency_scale = read_efficiency_scale(text);
     }},
    {"--summary-csv", "FILE", kModes, Takes::kOnce,
     [] {
         return std::string(
             "the summary's figures as CSV into FILE, a row per band and one for "
             "all, the columns of --wide with their units in their names and each "
             "span as its lowest and highest, written whole or not at all (- for "
             "standard output, and then no summary); not with --sheet, whose --csv "
             "holds it");
     },
     read_summary_csv_path},
    {"--wide", "", kModes, Takes::kFlag,
     [] {
         return std::string(
             "the summary as one table however wide, its title one line, instead "
             "of tables that fit 100 columns; with --sheet, its title and table "
             "headings one line each");
     },
     [](const Reading& r, const std::string&) { r.request.wide_summary = true; }},
    {"--size-tuner", "", kSizing, Takes::kFlag,
     [] {
         return std::string(
             "instead of designing, size a tuner for the plan: for each "
             "capacitor maximum of --size-series (both capacitors alike), the "
             "least coil maximum with which every point has an exact match at "
             "--min-efficiency or better (the tuner's own true efficiency), the "
             "point that sets it, and the ratings at --power of the settings tuner "
             "mode then chooses; a table, one CSV row per size, and in --svg the "
             "coil maximum against the capacitor maximum");
     },
     [](const Reading& r, const std::string&) { r.sizing.size_tuner = true; }},
    {"--size-minima", "CMIN_PF,LMIN_UH", kSizing, Takes::kOnce,
     [] {
         const SizingRequest defaults;
         return fmt::format(
             "the least settings of both capacitors, pF, and of the coil, uH, each "
             "above 0, the coil's below {} uH (default {},{})",
             kSizingCoilCeilingUh, defaults.cmin_pf, defaults.lmin_uh);
     },
     read_size_minima_option},
    {"--size-series", "PF,PF,...", kSizing, Takes::kOnce,
     [] {
         return fmt::format(
             "the capacitor maxima to size for, pF, each above 0 (default {}); "
             "those not above the capacitor minimum are left out",
             fmt::join(SizingRequest{}.series_pf, ","));
     },
     [](const Reading& r, const std::string& text) {
         r.sizing.series_given = true;
         read_size_series(text, r.sizing.request);
     }},
};

// Each option of the table into CLI11: a flag, an option of one value, or one of a value each
// time it is given.
void declare_table(CLI::App& app, Declared& declared) {
    for (const OptionEntry& entry : kOptions) {
        const std::string flag(entry.flag);
        const std::string group(entry.group);
        const std::string help = entry.help();
        CLI::Option* option = nullptr;
        if (entry.takes == Takes::kFlag) {
            option = app.add_flag(flag, declared.flags[flag], help);
        } else {
            option =
                app.add_option(flag, help)->type_name(std::string(entry.value_name))->expected(1);
        }
        if (entry.takes == Takes::kEach) {
            option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        }
        declared.options[flag] = option->group(group);
    }
}

// An option of one value given more than once is refused: only the last would count.
void refuse_repeats(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        const std::size_t given = option->count();
        if (option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeLast && given > 1) {
            throw UsageError(fmt::format("{}: given {}; give it once", option->get_name(),
                                         given == 2 ? "twice" : fmt::format("{} times", given)));
        }
    }
}

// The value of every option given that the table reads, in the table's order, then the sizing
// all of them ask for.
void read_table(const CLI::App& app, Declared& declared, PlanRequest& request, Slips& slips) {
    SizingOptions sizing;
    for (const OptionEntry& entry : kOptions) {
        CLI::Option* option = declared.option(entry.flag);
        if (entry.read == nullptr || (option->empty() && entry.default_text == nullptr)) {
            continue;
        }
        const Reading reading{app, request, sizing, slips, option};
        if (entry.takes == Takes::kFlag) {
            if (declared.flags.find(entry.flag)->second) {
                for_option(option, [&] { entry.read(reading, ""); });
            }
            continue;
        }
        const std::vector<std::string> texts =
            option->empty() ? std::vector{entry.default_text()} : option->results();
        for (const std::string& text : texts) {
            for_option(option, [&] { entry.read(reading, text); });
        }
    }
    sizing.summary_csv_given = declared.given("--summary-csv");
    request.sizing = checked_sizing(sizing, request.settings);
}

// The frequencies of one --freq or --band into the request, counted against the plan's most.
void read_frequencies(const CLI::Option* option, const std::string& text, int points_per_band,
                      PlanRequest& request, std::size_t& frequency_count, Slips& slips) {
    if (option->get_name() == "--freq") {
        const double mhz = read_number(text);
        check_frequency(mhz);
        slips.warn(option, frequency_slip(mhz));
        check_planned(frequency_count++, 1, "frequencies");
        request.frequencies.push_back({"", {mhz}});
        return;
    }
    const std::vector<BandSpan> bands = parse_band(text);
    for (const BandSpan& band : bands) {
        slips.warn(option, frequency_slip(band.mhz.min));
        slips.warn(option, frequency_slip(band.mhz.max));
    }
    const std::size_t sampled = bands.size() * static_cast<std::size_t>(points_per_band);
    check_planned(frequency_count, sampled, "frequencies");
    frequency_count += sampled;
    for (const BandSpan& band : bands) {
        request.frequencies.push_back({band.label, sample_band(band, points_per_band), band.mhz});
    }
}

// The loads of one --load, --swr, --grid or --chart.
std::vector<std::complex<double>> read_loads(const CLI::Option* option, const std::string& text,
                                             PlanSettings& settings) {
    const std::string& name = option->get_name();
    if (name == "--load") {
        return {read_load(text)};
    }
    if (name == "--swr") {
        return read_swr_circle(text, settings.rg);
    }
    if (name == "--grid") {
        return load_grid(read_grid(text));
    }
    settings.chart = read_chart(text);
    std::vector<std::complex<double>> given = reflection_grid_loads(*settings.chart, settings.rg);
    check_loads_finite(given, fmt::format("a chart around RG {} ohm", settings.rg));
    return given;
}

// How many loads one --load, --swr, --grid or --chart gives, told from its text alone.
std::size_t load_count(const CLI::Option* option, const std::string& text) {
    const std::string& name = option->get_name();
    if (name == "--load") {
        return 1;
    }
    if (name == "--swr") {
        return static_cast<std::size_t>(read_swr_count(text).second);
    }
    if (name == "--grid") {
        const LoadGrid grid = read_grid(text);
        return static_cast<std::size_t>(grid.r_count) * static_cast<std::size_t>(grid.x_count);
    }
    return reflection_grid_count(read_chart(text));
}

// Loads and frequencies in the order they were given: the rows of the plan follow it. The
// loads are counted first and made only once the plan's size is told to be within what a run
// (or a sizing) may take, so that a plan far too large is refused at once.
void read_points(const CLI::App& app, int points_per_band, PlanRequest& request, Slips& slips) {
    std::map<const CLI::Option*, std::size_t> occurrences;
    std::vector<std::pair<const CLI::Option*, const std::string*>> given_loads;
    std::size_t frequency_count = 0;
    std::size_t loads = 0;
    for (const CLI::Option* option : app.parse_order()) {
        const std::string& name = option->get_name();
        const bool frequency = name == "--freq" || name == "--band";
        if (!frequency && name != "--load" && name != "--swr" && name != "--grid" &&
            name != "--chart") {
            continue;
        }
        const std::string& text = option->results().at(occurrences[option]++);
        for_option(option, [&] {
            if (frequency) {
                read_frequencies(option, text, points_per_band, request, frequency_count, slips);
                return;
            }
            const std::size_t count = load_count(option, text);
            check_planned(loads, count, "loads");
            loads += count;
            given_loads.emplace_back(option, &text);
        });
    }
    const std::size_t points = frequency_count * loads;
    if (request.sizing) {
        check_sizing_size(points);
    } else {
        check_plan_size(request.settings, points);
    }
    // The pair's members by name, not bound: clang 14, which builds the fuzzers, lets no lambda
    // capture a structured binding.
    for (const auto& given_load : given_loads) {
        const auto& option = given_load.first;
        for_option(option, [&] {
            const auto given = read_loads(option, *given_load.second, request.settings);
            request.loads.insert(request.loads.end(), given.begin(), given.end());
        });
    }
    if (request.loads.empty() && request.s1p_paths.empty()) {
        throw UsageError("no load: give --load, --swr, --grid, --chart or --s1p (see --help)");
    }
    if (!request.loads.empty() && request.frequencies.empty()) {
        throw UsageError(request.s1p_paths.empty()
                             ? "no frequency: give --freq or --band (see --help)"
                             : "no frequency for the loads of --load, --swr, --grid or --chart: "
                               "give --freq or --band (see --help)");
    }
}

// The options declared in the order --help lists them, and the command line read by CLI11.
void declare_options(CLI::App& app, Declared& declared) {
    app.footer(fmt::format(kFooter, kMostPlanned, kMostPlanned, kMostPoints, kMostTunerPoints,
                           kMostSizingPoints));
    // --help fits 80 columns: options and their values in the first 30, the texts wrapped.
    app.formatter(std::make_shared<WrappingHelpFormatter>(80, 30));
    // Words no option takes are refused after the values are read, so that "--rg --band 40m",
    // where CLI11 gives "--band" to --rg and leaves "40m" over, is told as --rg's value missing.
    app.allow_extras();
    app.set_version_flag("--version", std::string("volkra-plan ") + VOLKRA_VERSION);
    // An option of one value keeps every repeat, to be refused once parsed; the repeatable
    // ones take all their values instead.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    declare_table(app, declared);
}

}  // namespace

std::variant<PlanRequest, PrintAndExit> parse_plan_options(int argc, const char* const argv[]) {
    CLI::App app{kDescription, "volkra-plan"};
    Declared declared;
    declare_options(app, declared);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return PrintAndExit{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return PrintAndExit{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        throw parse_failure(app, error);
    }
    refuse_options_as_values(app);
    refuse_repeats(app);
    if (declared.flags.find("--list-lines")->second) {
        return PrintAndExit{line_list()};
    }

    PlanRequest request;
    Slips slips(request);
    read_table(app, declared, request, slips);
    refuse_extras(app, app.remaining());
    read_points(app, request.points_per_band, request, slips);
    return request;
}
