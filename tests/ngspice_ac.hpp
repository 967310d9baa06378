#pragma once
// An independent AC analysis for the engine tests: a netlist of ideal elements, solved by
// ngspice at one frequency, and the complex node voltages it reports. Without ngspice the test
// is skipped on a developer's machine and fails under CI=true, which must run it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline bool ngspice_on_path() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "" : path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((folder + "/ngspice").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

inline bool running_under_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// First thing in a test that needs ngspice.
#define REQUIRE_NGSPICE()                                               \
    do {                                                                \
        if (!ngspice_on_path()) {                                       \
            if (running_under_ci()) {                                   \
                FAIL() << "ngspice is missing, and CI needs this test"; \
            }                                                           \
            GTEST_SKIP() << "ngspice is missing";                       \
        }                                                               \
    } while (0)

// A value as a netlist number: 17 significant digits, so that it reads back as the same double.
inline std::string spice_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

struct NgspiceResult {
    std::map<std::string, std::complex<double>> voltages;  // by node name, lower case
    std::string output;                                    // all ngspice wrote, for messages
};

// Solves `elements` (netlist lines over node 0 and named nodes) at `frequency_hz` and returns
// the voltages of `nodes`, not a number for one it does not give (a failure). The circuit is
// linear, so no operating point is needed, which also lets nodes without a DC path to ground
// (between series capacitors) stand as they are.
inline NgspiceResult ngspice_ac(const std::vector<std::string>& elements, double frequency_hz,
                                const std::vector<std::string>& nodes) {
    char netlist_path[] = "/tmp/volkra-ngspice-XXXXXX";
    const int descriptor = ::mkstemp(netlist_path);
    if (descriptor < 0) {
        ADD_FAILURE() << "cannot create a netlist file";
        return {};
    }
    ::close(descriptor);
    {
        std::ofstream netlist(netlist_path);
        netlist << "volkra test circuit\n.options noopac\n";
        for (const std::string& element : elements) {
            netlist << element << '\n';
        }
        netlist << ".control\nset numdgt=16\nac lin 1 " << spice_number(frequency_hz) << ' '
                << spice_number(frequency_hz) << "\nprint";
        for (const std::string& node : nodes) {
            netlist << " v(" << node << ')';
        }
        netlist << "\n.endc\n.end\n";
    }

    NgspiceResult result;
    const std::string command = std::string("ngspice -b ") + netlist_path + " 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            result.output += buffer;
        }
        ::pclose(pipe);
    }
    std::remove(netlist_path);

    // Lines such as "v(in) = 4.9223772932082042e+01,-3.635182164871793e-01".
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string& node : nodes) {
            const std::string label = "v(" + node + ") = ";
            if (line.rfind(label, 0) == 0) {
                double re = 0;
                double im = 0;
                if (std::sscanf(line.c_str() + label.size(), "%lf,%lf", &re, &im) == 2) {
                    result.voltages[node] = {re, im};
                }
            }
        }
    }
    for (const std::string& node : nodes) {
        if (result.voltages.count(node) == 0) {
            ADD_FAILURE() << "ngspice gave no voltage for node " << node << ":\n" << result.output;
            result.voltages[node] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    return result;
}
