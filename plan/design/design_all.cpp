// Points are handed out in chunks from one counter; each row depends on its point alone, so
// the rows are the same however the work is spread.

#include "plan/design/design_all.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/feed_line.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "touchstone/touchstone.hpp"

namespace {

// A measured load without positive resistance has no network to match it: its row keeps the
// load alone. Any other load is designed for what the tuner sees, through the line if there
// is one.
PlanRow plan_row(const PlanSettings& settings, const PlanPoint& point) {
    if (point.measured && !is_passive(point.load)) {
        PlanRow row{.point = point};
        row.status.not_passive = true;
        return row;
    }
    std::optional<LineTransform> line;
    if (settings.line) {
        line = transform_through_line(*settings.line, point.freq_mhz, point.load);
    }
    return settings.tuner ? search_tuner(settings, point, line)
                          : design_point(settings, point, line);
}

}  // namespace

std::vector<PlanRow> design_all(const PlanSettings& settings, const std::vector<PlanPoint>& points,
                                ProgressMeter* progress) {
    // A tuner-mode point is a search over some hundreds of settings, an ordinary one a single
    // design: a chunk is enough work to outweigh handing it out.
    const std::size_t chunk = settings.tuner ? 1 : 4096;
    std::vector<PlanRow> rows(points.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk);
            if (begin >= points.size()) {
                return;
            }
            const std::size_t end = std::min(points.size(), begin + chunk);
            for (std::size_t i = begin; i < end; ++i) {
                rows[i] = plan_row(settings, points[i]);
            }
            if (progress != nullptr) {
                progress->advance(end - begin);
            }
        }
    };

    const std::size_t chunks = (points.size() + chunk - 1) / chunk;
    const std::size_t threads =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), chunks);
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return rows;
}
