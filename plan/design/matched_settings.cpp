// The curve of exact matches, followed along the coil's reactance t on its two branches.
//
// With C1 set to cancel the reactance at the input, X1 = -Im Zj / Im d (Zj the junction
// impedance, d the capacitor arm per ohm), the input resistance is Re(k Zj) with
// k = 1 + j Re d / Im d: C1's own loss is counted exactly. With the coil t e in parallel with
// the output branch B = load + u d (u C2's reactance), Zj = t e B / (t e + B), and Re(k Zj) = RG
// multiplied out by |t e + B|^2 reads
//     t^2 |e|^2 (Re(k B) - RG) + t (|B|^2 Re(k e) - 2 RG Re(e conj B)) - RG |B|^2 = 0.
// Re(k B) and Re(e conj B) are linear in u and |B|^2 quadratic, so this is a quadratic in u,
// a(t) u^2 + b(t) u + c(t), with a of degree 1 in t and b, c of degree 2. Along t the curve's
// two branches are its two roots, and its points in range change only where a part reaches an
// end of its range or the two roots meet (the discriminant is zero): all roots of polynomials
// in t or u of degree at most four. Between those breakpoints a branch lies wholly in range or
// wholly out of it.

#include "plan/design/matched_settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/complex_quotient.hpp"
#include "plan/design/golden_section.hpp"
#include "plan/design/real_roots.hpp"

namespace {

using Complex = std::complex<double>;

// Coil reactances evenly spaced in proportion, added to the breakpoints so that a stretch of
// the curve with more than one maximum of efficiency shows each: the maximum lies within one
// step of the best sample, and a bracketing search then finds it exactly.
constexpr int kCoilSteps = 16;
// A sizing seeks over a coil range far wider than a tuner's, up to coils no tuner has, and a
// stretch above its efficiency floor between two samples below it would be missed: its samples
// are some ten times denser in proportion.
constexpr int kSizingCoilSteps = 320;

// What the least coil's efficiency is sought above the floor by, so that the exact check of
// the setting, which rounds otherwise, finds it at the floor or above.
constexpr double kFloorMargin = 1e-9;

// Negative discriminants this small, relative to its terms, are the rounding of a zero.
constexpr double kRoundingOfZero = 1e-12;

// A point of the curve: the setting, its efficiency (0 to 1) and whether every part is in range.
struct CurvePoint {
    TunerSetting setting{};
    double efficiency = NAN;
    bool in_range = false;
};

// The ends of the coil's range and `steps` even steps between in proportion. Points come a
// frequency at a time: each thread keeps the steps of the last range it was asked for rather
// than work out the powers again for every point.
const std::vector<double>& coil_steps(const ReactanceRange& xl, int steps) {
    thread_local ReactanceRange range{NAN, NAN};
    thread_local int count = 0;
    thread_local std::vector<double> values;
    if (range.low != xl.low || range.high != xl.high || count != steps) {
        values.assign({xl.low, xl.high});
        for (int step = 1; step < steps; ++step) {
            values.push_back(xl.low * std::pow(xl.high / xl.low, double(step) / steps));
        }
        range = xl;
        count = steps;
    }
    return values;
}

class MatchCurve {
  public:
    explicit MatchCurve(const TunerCircuit& circuit) : circuit_(circuit) {
        const Complex d = circuit.capacitor_arm;
        const Complex e = circuit.coil_arm;
        const Complex load = circuit.load;
        const double rg = circuit.rg;
        const Complex k{1, d.real() / d.imag()};
        const double ke = (k * e).real();
        const double load_d = (load * std::conj(d)).real();
        a_ = {-rg * std::norm(d), std::norm(d) * ke};
        b_ = {-2 * rg * load_d, 2 * load_d * ke - 2 * rg * (e * std::conj(d)).real(),
              std::norm(e) * (k * d).real()};
        c_ = {-rg * std::norm(load), std::norm(load) * ke - 2 * rg * (e * std::conj(load)).real(),
              std::norm(e) * ((k * load).real() - rg)};
    }

    // The point of one branch at coil reactance t: branch +1 is the root with the square root
    // added, -1 the other. None (NaN efficiency, not in range) where the roots are complex.
    CurvePoint at(double t, int branch) const {
        const Quadratic q = quadratic(t);
        return q.real ? point(t, q.root(branch)) : CurvePoint{};
    }

    // The points of both branches at coil reactance t, +1 first.
    std::array<CurvePoint, 2> at_both(double t) const {
        const Quadratic q = quadratic(t);
        if (!q.real) {
            return {};
        }
        return {point(t, q.root(+1)), point(t, q.root(-1))};
    }

    // The coil reactances within its range where the curve's points in range may change: the
    // ends of the coil's range, where the two roots meet, and where C1 or C2 lies on an end of
    // its range; with the even steps between, in rising order.
    std::vector<double> breakpoints(int steps) const {
        const ReactanceRange& xl = circuit_.xl;
        std::vector<double> t;
        // The ends, the steps between, four roots of the discriminant at most and two of
        // each condition at a part's end; and room for a middle between each two.
        t.reserve(2 * (static_cast<std::size_t>(steps) + 13));
        const std::vector<double>& even = coil_steps(xl, steps);
        t.insert(t.end(), even.begin(), even.end());
        const auto add_roots = [&](const Polynomial& p) {
            for (const double root : real_roots(p, xl.low, xl.high)) {
                t.push_back(root);
            }
        };
        add_roots(discriminant());
        for (const double u : {circuit_.x2.low, circuit_.x2.high}) {
            add_roots(at_output_reactance(u));
        }
        for (const double v : {circuit_.x1.low, circuit_.x1.high}) {
            add_coils_with_input_reactance(v, t);
        }
        std::ranges::sort(t);
        t.erase(std::unique(t.begin(), t.end()), t.end());
        return t;
    }

  private:
    // The quadratic in u at one coil reactance, ready to give either root in the form that
    // does not cancel: c / q or q / a, with q = -(b + sign(b) sqrt(b^2 - 4 a c)) / 2.
    struct Quadratic {
        bool real = false;
        double a = NAN, c = NAN, q = NAN;
        bool b_negative = false;

        double root(int branch) const { return (branch > 0) != b_negative ? c / q : q / a; }
    };

    Quadratic quadratic(double t) const {
        // Horner's steps from the highest coefficient that is not zero: a is of degree 1 in
        // t, b and c of degree 2.
        const double a = a_[1] * t + a_[0];
        const double b = (b_[2] * t + b_[1]) * t + b_[0];
        const double c = (c_[2] * t + c_[1]) * t + c_[0];
        double discriminant = b * b - 4 * a * c;
        if (discriminant < 0) {
            if (discriminant < -kRoundingOfZero * (b * b + std::fabs(4 * a * c))) {
                return {};
            }
            discriminant = 0;
        }
        const double root = std::sqrt(discriminant);
        if (b >= 0) {
            return {true, a, c, -0.5 * (b + root), false};
        }
        return {true, a, c, 0.5 * (root - b), true};
    }

    // The setting of coil t and output arm u with C1 cancelling the input reactance.
    CurvePoint point(double t, double u) const {
        const Complex d = circuit_.capacitor_arm;
        const Complex output_branch = circuit_.load + u * d;
        const Complex junction = junction_impedance(circuit_, t, u);
        const double x1 = -junction.imag() / d.imag();
        const double input_resistance = junction.real() + x1 * d.real();
        // With 1 A into the input the junction is at `junction` volts.
        const double efficiency =
            circuit_.load.real() * std::norm(quotient(junction, output_branch)) / input_resistance;
        const bool in_range = circuit_.x1.holds(x1) && circuit_.xl.holds(t) && circuit_.x2.holds(u);
        return {{x1, t, u}, efficiency, in_range};
    }

    Polynomial discriminant() const {
        Polynomial p{};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                p[i + j] += b_[i] * b_[j] - 4 * (i < 2 ? a_[i] : 0) * c_[j];
            }
        }
        return p;
    }

    // The condition with C2's reactance fixed at u: a polynomial in t.
    Polynomial at_output_reactance(double u) const {
        Polynomial p{};
        for (std::size_t i = 0; i < 3; ++i) {
            p[i] = (i < 2 ? a_[i] : 0) * u * u + b_[i] * u + c_[i];
        }
        return p;
    }

    // Adds to `coils` the coil reactances within its range of the matches with C1's reactance
    // v. The junction must then be w = RG - v d, so the coil's admittance 1 / (t e) =
    // 1 / w - 1 / B, or 1 / t = e / w - e / B: real where Im(e / B) = Im(e / w), which times
    // |B|^2 is a quadratic in u.
    void add_coils_with_input_reactance(double v, std::vector<double>& coils) const {
        const Complex d = circuit_.capacitor_arm;
        const Complex e = circuit_.coil_arm;
        const Complex load = circuit_.load;
        const Complex w = circuit_.rg - v * d;
        const double target = (e / w).imag();
        const Polynomial p{target * std::norm(load) - (e * std::conj(load)).imag(),
                           2 * target * (load * std::conj(d)).real() - (e * std::conj(d)).imag(),
                           target * std::norm(d), 0, 0};
        for (const double u : real_roots(p, circuit_.x2.low, circuit_.x2.high)) {
            const Complex output_branch = load + u * d;
            const double coil = 1 / (e / w - e / output_branch).real();
            if (coil >= circuit_.xl.low && coil <= circuit_.xl.high) {
                coils.push_back(coil);
            }
        }
    }

    const TunerCircuit& circuit_;
    Polynomial a_{}, b_{}, c_{};
};

// Halvings of the stretch between a point the goal admits and one in range it does not, to
// find where its admission ends: to well below 1e-12 of the coil.
constexpr int kEdgeHalvings = 48;

// A point of the curve as a goal sees it: whether it counts (in range and admitted) and, if it
// does, its score.
struct Sample {
    CurvePoint point{};
    bool counts = false;
    double score = NAN;
};

// Calls `each(first, last)` for each run of consecutive indices below `count` that are
// `in_run`, from its first index to its last.
template <typename InRun, typename Each>
void for_each_run(std::size_t count, const InRun& in_run, const Each& each) {
    for (std::size_t first = 0; first < count;) {
        if (!in_run(first)) {
            ++first;
            continue;
        }
        std::size_t last = first;
        while (last + 1 < count && in_run(last + 1)) {
            ++last;
        }
        each(first, last);
        first = last + 1;
    }
}

// The best point of a goal, followed along the curve one branch at a time. `score` and
// `admits` take a MatchPoint; `admits` says whether the goal takes it at all.
template <typename Score, typename Admits>
class CurveSearch {
  public:
    CurveSearch(const MatchCurve& curve, const Score& score, const Admits& admits)
        : curve_(curve), score_(score), admits_(admits) {}

    Sample judged(const CurvePoint& p) const {
        const MatchPoint match{p.setting, p.efficiency};
        if (!p.in_range || !admits_(match)) {
            return {p};
        }
        return {p, true, score_(match)};
    }

    Sample sample(double t, int branch) const { return judged(curve_.at(t, branch)); }

    // Each run of samples that count is a stretch of the curve that does; its best lies next
    // to its best sample, or is that sample where the run ends on a range's end, or lies where
    // the goal stops admitting the points. `samples` are the branch's points at coils `t`.
    void search_branch(const std::vector<double>& t, const std::vector<Sample>& samples,
                       int branch) {
        const auto counts = [&](std::size_t i) { return samples[i].counts; };
        for_each_run(samples.size(), counts, [&](std::size_t first, std::size_t last) {
            std::size_t peak = first;
            for (std::size_t i = first + 1; i <= last; ++i) {
                if (samples[i].score > samples[peak].score) {
                    peak = i;
                }
            }
            consider(samples[peak]);
            if (last > first) {
                // To 1e-10 of the coil, far below what changes the efficiency by 0.01 point.
                const double high = t[std::min(peak + 1, last)];
                const double coil =
                    golden_section_maximum(t[std::max(peak, first + 1) - 1], high, 1e-10 * high,
                                           [&](double c) { return sample(c, branch).score; });
                consider(sample(coil, branch));
            }
            if (first > 0 && samples[first - 1].point.in_range) {
                consider_edge(t[first], t[first - 1], branch);
            }
            if (last + 1 < samples.size() && samples[last + 1].point.in_range) {
                consider_edge(t[last], t[last + 1], branch);
            }
        });
    }

    std::optional<TunerSetting> best() const {
        return best_ ? std::optional(best_->point.setting) : std::nullopt;
    }

  private:
    void consider(const Sample& s) {
        if (s.counts && (!best_ || s.score > best_->score)) {
            best_ = s;
        }
    }

    // The last point admitted between coil `admitted`, which counts, and `refused`, in range
    // but not admitted.
    void consider_edge(double admitted, double refused, int branch) {
        for (int i = 0; i < kEdgeHalvings; ++i) {
            const double middle = 0.5 * (admitted + refused);
            (sample(middle, branch).counts ? admitted : refused) = middle;
        }
        consider(sample(admitted, branch));
    }

    const MatchCurve& curve_;
    const Score& score_;
    const Admits& admits_;
    std::optional<Sample> best_;
};

// The breakpoints with `steps` even steps of the coil's range, and the middle of each piece
// between them: a piece is in range or out of it as its middle is.
std::vector<double> curve_samples(const MatchCurve& curve, int steps) {
    std::vector<double> t = curve.breakpoints(steps);
    if (t.empty()) {
        return t;
    }
    // Spread out in place from the back: breakpoint i moves to 2 i, with the middle of it and
    // the one before at 2 i - 1.
    const std::size_t count = t.size();
    t.resize(2 * count - 1);
    for (std::size_t i = count - 1; i > 0; --i) {
        const double here = t[i];
        const double before = t[i - 1];
        t[2 * i] = here;
        t[2 * i - 1] = 0.5 * (before + here);
    }
    return t;
}

// The best match of a goal, the curve sampled at `steps` even steps of the coil's range besides
// its breakpoints; both branches' samples at a coil share its quadratic.
template <typename Score, typename Admits>
std::optional<TunerSetting> search_curve(const TunerCircuit& circuit, const Score& score,
                                         const Admits& admits, int steps) {
    const MatchCurve curve(circuit);
    const std::vector<double> t = curve_samples(curve, steps);
    CurveSearch search(curve, score, admits);
    std::vector<Sample> plus(t.size());
    std::vector<Sample> minus(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::array<CurvePoint, 2> points = curve.at_both(t[i]);
        plus[i] = search.judged(points[0]);
        minus[i] = search.judged(points[1]);
    }
    search.search_branch(t, plus, +1);
    search.search_branch(t, minus, -1);
    return search.best();
}

constexpr auto admits_all = [](const MatchPoint&) { return true; };
constexpr auto efficiency_of = [](const MatchPoint& p) { return p.efficiency; };

}  // namespace

std::optional<TunerSetting> best_match(const TunerCircuit& circuit, const MatchScore& score,
                                       const MatchFilter& admits) {
    if (!admits) {
        return search_curve(circuit, score, admits_all, kCoilSteps);
    }
    return search_curve(circuit, score, admits, kCoilSteps);
}

std::optional<TunerSetting> most_efficient_match(const TunerCircuit& circuit) {
    return search_curve(circuit, efficiency_of, admits_all, kCoilSteps);
}

std::optional<TunerSetting> least_coil_match(const TunerCircuit& circuit, double min_efficiency) {
    const double floor = min_efficiency + kFloorMargin;
    const auto least_coil = [](const MatchPoint& p) { return -p.setting.XL; };
    const auto above_floor = [floor](const MatchPoint& p) { return p.efficiency >= floor; };
    return search_curve(circuit, least_coil, above_floor, kSizingCoilSteps);
}

std::vector<TunerSetting> spread_matches(const TunerCircuit& circuit, int per_stretch) {
    const MatchCurve curve(circuit);
    const std::vector<double> t = curve_samples(curve, kCoilSteps);
    std::vector<TunerSetting> settings;
    for (const int branch : {+1, -1}) {
        std::vector<bool> in_range(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            in_range[i] = curve.at(t[i], branch).in_range;
        }
        // Each run of samples in range is a stretch of the curve in range, from its first
        // sample to its last.
        const auto holds = [&](std::size_t i) { return in_range[i]; };
        for_each_run(t.size(), holds, [&](std::size_t first, std::size_t last) {
            const int count = last > first ? per_stretch : 1;
            for (int k = 0; k < count; ++k) {
                const double coil =
                    count == 1 ? t[first] : t[first] + (t[last] - t[first]) * k / (count - 1);
                const CurvePoint point = curve.at(coil, branch);
                if (point.in_range) {
                    settings.push_back(point.setting);
                }
            }
        });
    }
    return settings;
}
