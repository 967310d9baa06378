// Each size is two runs of the design stream in tuner mode, each with a tally of its own: the
// least coils, then the ratings of the settings that tuner chooses.

#include "plan/design/tuner_sizing.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>

#include "plan/design/design_all.hpp"

namespace {

// The largest of the points' least coils, the first point to need it, and the points that
// have no least coil.
class LeastCoilTally : public RowSink {
  public:
    explicit LeastCoilTally(TunerSize& size) : size_(size) {}

    void take(std::span<const PlanRow> rows) override {
        for (const PlanRow& row : rows) {
            // A measured load that is not passive has no tuner to match it, whatever its size.
            if (row.status.not_passive) {
                continue;
            }
            if (!row.tuner() || !row.tuner()->exact) {
                if (size_.first_unserved.size() < kNamedUnserved) {
                    size_.first_unserved.push_back(row.point);
                }
                ++size_.unserved;
            } else if (!size_.lmax_uh || row.network()->l_uh > *size_.lmax_uh) {
                size_.lmax_uh = row.network()->l_uh;
                size_.binding = row.point;
            }
        }
    }

  private:
    TunerSize& size_;
};

// The highest stresses and the lowest efficiency over the settings that match (every point
// has an exact match at the floor with a size's ranges).
class RatingsTally : public RowSink {
  public:
    void take(std::span<const PlanRow> rows) override {
        for (const PlanRow& row : rows) {
            const ExactCheck* check = row.check();
            if (row.status.not_matched || !check) {
                continue;
            }
            const PowerBudget& s = check->stresses;
            keep_higher(ratings_.v_c1_pk, s.v_c1_pk_v);
            keep_higher(ratings_.v_c2_pk, s.v_c2_pk_v);
            keep_higher(ratings_.i_coil_rms, s.i_coil_rms_a);
            keep_higher(ratings_.loss_coil_w, s.loss_coil_w);
            const double efficiency = check->design.efficiency_pct;
            if (!(efficiency >= ratings_.worst_efficiency_pct)) {
                ratings_.worst_efficiency_pct = efficiency;
            }
        }
    }

    const SizeRatings& ratings() const { return ratings_; }

  private:
    static void keep_higher(double& highest, double value) {
        if (!(value <= highest)) {
            highest = value;
        }
    }

    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    SizeRatings ratings_{kInfinity, -kInfinity, -kInfinity, -kInfinity, -kInfinity};
};

TunerSize size_one(const PlanSettings& settings, const PlanPoints& points,
                   const SizingRequest& request, double cmax_pf, ProgressMeter* progress) {
    TunerSize size{.cmax_pf = cmax_pf};
    const Range capacitor{request.cmin_pf, cmax_pf};
    PlanSettings least = settings;
    least.tuner = TunerRanges{capacitor, capacitor, {request.lmin_uh, kSizingCoilCeilingUh}};
    least.least_coil = true;
    LeastCoilTally coils(size);
    design_all(least, points, {.rows = {&coils}}, progress);
    // A size that cannot serve some point has no coil maximum; one without a point to serve
    // (every point left out) has none to find either.
    if (size.unserved > 0 || !size.lmax_uh) {
        size.lmax_uh.reset();
        size.binding.reset();
        if (progress != nullptr) {
            // The second pass is not needed.
            progress->made(points.size());
            progress->designed(points.size());
            progress->written(points.size());
        }
        return size;
    }
    PlanSettings tuner = settings;
    tuner.tuner = TunerRanges{capacitor, capacitor, {request.lmin_uh, *size.lmax_uh}};
    RatingsTally ratings;
    design_all(tuner, points, {.rows = {&ratings}}, progress);
    size.ratings = ratings.ratings();
    return size;
}

}  // namespace

std::vector<double> sizes_tried(const SizingRequest& request) {
    std::vector<double> sizes;
    std::ranges::copy_if(request.series_pf, std::back_inserter(sizes),
                         [&](double cmax) { return cmax > request.cmin_pf; });
    return sizes;
}

std::vector<TunerSize> size_tuners(const PlanSettings& settings, const PlanPoints& points,
                                   const SizingRequest& request, ProgressMeter* progress) {
    std::vector<TunerSize> sizes;
    for (const double cmax : sizes_tried(request)) {
        sizes.push_back(size_one(settings, points, request, cmax, progress));
    }
    return sizes;
}
