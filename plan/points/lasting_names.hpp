#pragma once
// The names points are labelled with (a band's, a file's), each kept once for the whole run, so
// that a point and every row made of it refer to its name without copying it, and a row may
// outlive the points it was designed from.

#include <string_view>

// The kept name equal to `name`, kept from now on if it was not yet.
std::string_view lasting_name(std::string_view name);
