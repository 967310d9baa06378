// The key line of the title and notes pages: both wait here for one key of their set.

#include "console/keys.hpp"
#include "screens/screens.hpp"

void Screens::read_page_key(std::string_view prompt, std::string_view keys) {
    W25();
    con_.write(prompt);
    do {
        ds_.CHOICE = upper_case_key(con_.read_key());
    } while (keys.find(ds_.CHOICE) == std::string_view::npos);
}
