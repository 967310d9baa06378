#pragma once
// The Touchstone files of a plan, read in the order given, each file once whatever path names
// it.

#include <string>
#include <vector>

#include "touchstone/touchstone.hpp"

// Every file of `paths`, read. Throws TouchstoneError for a file the reader refuses, and
// UsageError (naming --s1p) for a file already read under another path: a link to it, a hard
// link, "./a.s1p" after "a.s1p". Such a file would be designed and counted twice.
std::vector<TouchstoneFile> read_measured_files(const std::vector<std::string>& paths);
