// The parts every kind of designed row shares.

#include "plan/design/plan_row.hpp"

// The pointer leads into the variant this row holds, so it is good only while the row lives and
// keeps its outcome. A NotDesigned outcome matches neither get_if and gives null.
const TeeEnds* PlanRow::ends() const {
    if (const auto* method = std::get_if<MethodRow>(&outcome)) {
        return &method->ends;
    }
    if (const auto* tuner = std::get_if<TunerRow>(&outcome)) {
        return &tuner->ends;
    }
    return nullptr;
}

const TeeNetwork* PlanRow::network() const {
    if (const auto* method = std::get_if<MethodRow>(&outcome)) {
        return &method->design.network;
    }
    if (const auto* tuner = std::get_if<TunerRow>(&outcome)) {
        // A tuner's setting is itself the network, with no design around it.
        return &tuner->setting;
    }
    return nullptr;
}

const ExactCheck* PlanRow::check() const {
    if (const auto* method = std::get_if<MethodRow>(&outcome)) {
        return &method->check;
    }
    if (const auto* tuner = std::get_if<TunerRow>(&outcome)) {
        return &tuner->check;
    }
    return nullptr;
}

const MethodDesign* PlanRow::method() const {
    const auto* method = std::get_if<MethodRow>(&outcome);
    return method ? &method->design : nullptr;
}

const TunerOutcome* PlanRow::tuner() const {
    const auto* tuner = std::get_if<TunerRow>(&outcome);
    // A TunerRow without a search, such as a fixed setting, gives null here although network() and
    // check() still answer.
    return tuner && tuner->search ? &*tuner->search : nullptr;
}

const HeldRun* PlanRow::holds() const {
    const auto* tuner = std::get_if<TunerRow>(&outcome);
    return tuner && tuner->holds ? &*tuner->holds : nullptr;
}
