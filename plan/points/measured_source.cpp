// A point made from the file's parameter as it is asked for.

#include "plan/points/measured_source.hpp"

#include "engine/impedance.hpp"

std::complex<double> measured_load(const TouchstoneFile& file, const TouchstonePoint& point) {
    switch (file.parameter) {
        case TouchstoneParameter::S:
            return impedance_of_reflection(point.value, file.reference_ohm);
        case TouchstoneParameter::Z:
            return impedance_of_impedance(point.value, file.reference_ohm);
        case TouchstoneParameter::Y:
            return impedance_of_admittance(point.value, file.reference_ohm);
    }
    return {};
}

PlanPoint MeasuredSource::at(std::size_t index) const {
    const TouchstonePoint& point = point_of(index);
    return {label_, point.freq_mhz, measured_load(*file_, point), true,
            picked_ ? (*picked_)[index].edges : std::nullopt};
}

bool same_edges(const std::optional<Range>& a, const std::optional<Range>& b) {
    return a.has_value() == b.has_value() && (!a || (a->min == b->min && a->max == b->max));
}

bool MeasuredSource::same_edges_as_before(std::size_t index) const {
    return !picked_ || same_edges((*picked_)[index - 1].edges, (*picked_)[index].edges);
}

std::size_t MeasuredSource::not_passive_count() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        count += !is_passive(measured_load(*file_, point_of(i)));
    }
    return count;
}
