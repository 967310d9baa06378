#pragma once
// --help in lines that fit a terminal, whatever texts the options are given: CLI11 writes each
// option's description on one line beside its name, the program's description and the footer as
// they are; this formatter wraps all three at blanks.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

// `text` with each line longer than `width` columns broken at blanks into lines that are not,
// each keeping the indentation of the line it came from; a line that fits is left as it is, and
// a word longer than a line stands on a line of its own.
std::string wrap_text(std::string_view text, std::size_t width);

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
