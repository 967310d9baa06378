// Wrapping of the help texts at blanks.

#include "plan/command/help_format.hpp"

WrappingHelpFormatter::WrappingHelpFormatter(std::size_t width, std::size_t name_column)
    : width_(width) {
    column_width(name_column);
}

std::string WrappingHelpFormatter::make_description(const CLI::App* app) const {
    return wrap_text(CLI::Formatter::make_description(app), width_);
}

// CLI11 indents every line after the first to the name column itself.
std::string WrappingHelpFormatter::make_option_desc(const CLI::Option* option) const {
    // With 80 columns and names in the first 30, descriptions get 50. The subtraction is unsigned,
    // so the width must not be below the name column.
    return wrap_text(CLI::Formatter::make_option_desc(option), width_ - get_column_width());
}

std::string WrappingHelpFormatter::make_footer(const CLI::App* app) const {
    return wrap_text(CLI::Formatter::make_footer(app), width_);
}
