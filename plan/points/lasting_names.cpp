// The names are few (a plan's bands and files), so one ordered set holds them; its nodes never
// move, and a view of a name stays good. The set is filled when a plan is made, never while its
// points are designed, but a lock lets plans be made on more than one thread.

#include "plan/points/lasting_names.hpp"

#include <mutex>
#include <set>
#include <string>

std::string_view lasting_name(std::string_view name) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    const std::scoped_lock lock(guard);
    const auto found = names.find(name);
    return found != names.end() ? *found : *names.emplace(name).first;
}
