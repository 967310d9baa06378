#pragma once
// What a plan of one frequency spreads over, which no frequency axis can show: the figures of
// its designs gathered against the load's SWR against RG, and against the angle of its
// reflection coefficient, each in bins so that memory follows the bins and not the loads.
// Drawn against the SWR where the loads' SWRs differ; where they do not (the loads of one
// circle), against the angle.

#include <optional>
#include <string>
#include <string_view>

#include "plan/design/plan_row.hpp"
#include "plan/picture/frequency_tally.hpp"
#include "plot/plot_axis.hpp"

class LoadSpread {
  public:
    LoadSpread(double rg, std::optional<FeedLine> line);

    // The values of a designed row into `curve`, at the load as the point gives it.
    void add(const PlanRow& row, std::string_view curve, bool measured);
    // Takes the figures of rows that came after these, as if they had been added one by one.
    void add(const LoadSpread& later);
    // Empties it; the memory of its values serves those it takes next.
    void clear();

    bool by_swr() const;
    // The curves along the chosen quantity, their axis, its title and what it is in a few
    // words ("the load's SWR").
    const FrequencyTally& tally() const { return by_swr() ? by_swr_ : by_angle_; }
    PlotAxis axis() const;
    std::string axis_title() const;
    std::string against() const;

  private:
    double rg_;
    std::optional<FeedLine> line_;
    FrequencyTally by_swr_;
    FrequencyTally by_angle_;
    double lowest_swr_;
    double highest_swr_;
    double lowest_angle_;
    double highest_angle_;
};
