#pragma once
// --help in lines that fit a terminal, whatever texts the options are given: CLI11 writes each
// option's description on one line beside its name, the program's description and the footer as
// they are; this formatter wraps all three at blanks.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

#include "plan/report/text_table.hpp"

class WrappingHelpFormatter : public CLI::Formatter {
  public:
    // Options' names and values in the first `name_column` columns, their descriptions after.
    WrappingHelpFormatter(std::size_t width, std::size_t name_column);

    std::string make_description(const CLI::App* app) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    std::string make_footer(const CLI::App* app) const override;

  private:
    std::size_t width_;
};
