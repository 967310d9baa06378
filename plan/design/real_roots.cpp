// Root isolation by the roots of the derivative, degree by degree down to a line.

#include "plan/design/real_roots.hpp"

#include <cmath>
#include <utility>

namespace {

int degree_of(const Polynomial& p) {
    int degree = static_cast<int>(p.size()) - 1;
    while (degree > 0 && p[static_cast<std::size_t>(degree)] == 0) {
        --degree;
    }
    return degree;
}

Polynomial derivative(const Polynomial& p) {
    Polynomial d{};
    for (std::size_t i = 1; i < p.size(); ++i) {
        d[i - 1] = static_cast<double>(i) * p[i];
    }
    return d;
}

// The one root in [low, high] of a polynomial monotonic there whose values at the ends differ in
// sign, to the resolution of doubles.
double bisect(const Polynomial& p, double low, double high) {
    const bool rising = evaluate(p, low) < 0;
    for (;;) {
        const double middle = 0.5 * (low + high);
        if (middle <= low || middle >= high) {
            return middle;
        }
        const double value = evaluate(p, middle);
        if (value == 0) {
            return middle;
        }
        if ((value < 0) == rising) {
            low = middle;
        } else {
            high = middle;
        }
    }
}

// A quadratic's roots in closed form, each in the form that does not cancel.
RealRoots quadratic_roots(const Polynomial& p, double low, double high) {
    RealRoots roots;
    const double a = p[2];
    const double b = p[1];
    const double c = p[0];
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) {
        return roots;
    }
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    std::array<double, 2> candidates{q / a, c / q};
    if (candidates[1] < candidates[0]) {
        std::swap(candidates[0], candidates[1]);
    }
    for (const double root : candidates) {
        // q is zero only for the root 0 of c = b = 0, where c / q is no number.
        if (root >= low && root <= high && (roots.count == 0 || root != roots.values[0])) {
            roots.values[roots.count++] = root;
        }
    }
    return roots;
}

void add(RealRoots& roots, double root) {
    // A root at the end of one monotonic piece is the start of the next.
    if (roots.count > 0 && roots.values[roots.count - 1] == root) {
        return;
    }
    roots.values[roots.count++] = root;
}

}  // namespace

double evaluate(const Polynomial& p, double x) {
    double value = 0;
    for (std::size_t i = p.size(); i-- > 0;) {
        value = value * x + p[i];
    }
    return value;
}

RealRoots real_roots(const Polynomial& p, double low, double high) {
    RealRoots roots;
    const int degree = degree_of(p);
    if (degree == 0 || !(low <= high)) {
        return roots;
    }
    if (degree == 2) {
        return quadratic_roots(p, low, high);
    }
    // The ends of the monotonic pieces: the interval's ends and the turning points between.
    std::array<double, 5> ends{};
    std::size_t end_count = 0;
    ends[end_count++] = low;
    if (degree > 1) {
        for (const double turn : real_roots(derivative(p), low, high)) {
            if (turn > low && turn < high) {
                ends[end_count++] = turn;
            }
        }
    }
    ends[end_count++] = high;

    for (std::size_t i = 0; i + 1 < end_count; ++i) {
        const double a = ends[i];
        const double b = ends[i + 1];
        const double at_a = evaluate(p, a);
        const double at_b = evaluate(p, b);
        if (at_a == 0) {
            add(roots, a);
        }
        if (at_a != 0 && at_b != 0 && (at_a < 0) != (at_b < 0)) {
            add(roots, bisect(p, a, b));
        }
        if (at_b == 0) {
            add(roots, b);
        }
    }
    return roots;
}
