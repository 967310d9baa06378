// volkra-plan: reads the command line and carries out the plan it asks for. Exit status 0 on
// success, 2 for a command line or a file that cannot be planned, 1 when an output cannot be made
// or written, 141 (as SIGPIPE would end it) when an output's reader has gone.

#include <csignal>
#include <exception>
#include <new>
#include <variant>

#include "plan/command/option_values.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/command/run_plan.hpp"
#include "plan/command/standard_streams.hpp"
#include "plan/command/thread_memory.hpp"
#include "plan/report/output_file.hpp"
#include "touchstone/touchstone.hpp"

int main(int argc, char* argv[]) {
    hold_closed_standard_streams();
    take_stream_signals_as_errors();
    fit_threads_to_address_space();
    try {
        auto parsed = parse_plan_options(argc, argv);
        if (const auto* print = std::get_if<PrintAndExit>(&parsed)) {
            write_standard_output(print->text);
            return 0;
        }
        return run_plan(std::get<PlanRequest>(parsed));
    } catch (const BrokenPipe&) {
        // Its reader has gone (`| head`): quietly, with the status SIGPIPE would have given.
        return 128 + SIGPIPE;
    } catch (const UsageError& error) {
        tell(error.what());
        return 2;
    } catch (const TouchstoneError& error) {
        tell(error.what());
        return 2;
    } catch (const std::bad_alloc&) {
        // On any thread: the designing threads hand their failure on to this one.
        tell("not enough memory");
        return 1;
    } catch (const std::exception& error) {
        // An output that cannot be made or written.
        tell(error.what());
        return 1;
    }
}
