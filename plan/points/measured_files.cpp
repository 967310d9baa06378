// Files are told apart by the device and inode of the file each path opened.

#include "plan/points/measured_files.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "plan/points/option_values.hpp"
#include "plan/points/outside_text.hpp"

std::vector<TouchstoneFile> read_measured_files(const std::vector<std::string>& paths) {
    std::vector<TouchstoneFile> files;
    for (const std::string& path : paths) {
        TouchstoneFile file = read_touchstone(path);
        const auto same = std::ranges::find(files, file.identity, &TouchstoneFile::identity);
        if (same != files.end()) {
            throw UsageError(fmt::format("--s1p: '{}' is the file '{}' again", quoted_text(path),
                                         quoted_text(same->name)));
        }
        files.push_back(std::move(file));
    }
    return files;
}
