// Points are handed out in chunks from one counter; each row depends on its point alone, so
// the rows are the same however the work is spread.

#include "plan/design_all.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "plan/design_point.hpp"
#include "plan/tuner_search.hpp"

std::vector<PlanRow> design_all(const PlanSettings& settings, const std::vector<PlanPoint>& points,
                                ProgressMeter* progress) {
    // A tuner-mode point is some 3,000 designs, an ordinary one a single design: a chunk is
    // enough work to outweigh handing it out.
    const bool tuner_mode = settings.tuner.has_value();
    const std::size_t chunk = tuner_mode ? 1 : 4096;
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
                rows[i] = tuner_mode ? search_tuner(settings, points[i])
                                     : design_point(settings, points[i]);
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
