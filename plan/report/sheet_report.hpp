#pragma once
// The settings sheets of a plan as a person reads them, one table of every file and band's
// settings, and as a spreadsheet reads them, one CSV row per setting.

#include <cstddef>
#include <string>
#include <vector>

#include "plan/design/settings_sheet.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/report/text_table.hpp"

// The decimals the sheet's table writes its frequencies with: those that write every one of
// them exactly, at least three.
int sheet_decimals(const SettingsSheet& sheet);

class SheetReport {
  public:
    explicit SheetReport(const PlanSettings& settings) : settings_(settings) {}

    void add(const SettingsSheet& sheet) { sheets_.push_back(sheet); }

    // The title of the plan, then for each file and band in order a line naming them and
    // saying what its sheet covers, and its table of settings, one row each, within `width`
    // columns; with 0, however wide, and the title and those lines one line each.
    std::string text(std::size_t width = kTextWidth) const;

    // A header, then a row per setting, every number in full precision.
    std::string csv() const;

  private:
    PlanSettings settings_;
    std::vector<SettingsSheet> sheets_;
};

// "18.068-18.168", or "all" for a sheet of a whole file.
std::string sheet_band_text(const SettingsSheet& sheet);
