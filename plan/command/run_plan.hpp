#pragma once
// A run of volkra-plan from its parsed command line: every output's file made, the Touchstone
// files read, every point designed with the rows streaming into the summary, the CSV and the
// picture (or a sizing run), and the files renamed over their targets once all are complete.

#include <string>

#include "plan/command/plan_options.hpp"

// One line on standard error, "volkra-plan: LINE", written without allocating or throwing: a
// standard error that cannot be written (closed, or a full disk) loses the line and changes
// nothing else.
void tell(const std::string& line);

// Carries out `request`, returning the exit status (0). Throws UsageError and TouchstoneError
// for a plan that cannot be carried out, OutputError (or another exception) for an output that
// cannot be made or written, and BrokenPipe when an output's reader has gone; no output is
// left half written.
int run_plan(const PlanRequest& request);
