#pragma once
// The picture of a settings sheet: for each file and band, the true SWR of its points under
// each of the sheet's settings against frequency, the points each setting serves shaded in its
// colour, the plan's SWR limit drawn across.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/settings_sheet.hpp"
#include "plan/points/plan_settings.hpp"

class SheetPicture {
  public:
    explicit SheetPicture(const PlanSettings& settings) : settings_(settings) {}

    // One file and band's sheet, with the rows it was made from: the SWR of every setting at
    // some hundreds of its points (all of them for a file of fewer) is kept, the rows are not.
    // Its frequencies are written with `decimals` places, as its table writes them.
    void add(const SettingsSheet& sheet, std::span<const PlanRow> rows, int decimals);

    // The SVG document of the sheets added.
    std::string svg() const;

  private:
    struct Plot {
        SettingsSheet sheet;
        std::vector<double> mhz;
        std::vector<std::vector<double>> swr;  // per setting, at each of mhz
        // Per setting, the stretch shaded as its own: out to halfway to the next points.
        std::vector<std::pair<double, double>> shaded;
        int decimals;
    };

    PlanSettings settings_;
    std::vector<Plot> plots_;
};
