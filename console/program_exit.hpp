#pragma once
// Ending the program is a normal event: QUITPROGRAM throws this and main, having restored the
// terminal, returns the status.

struct ProgramExit {
    int status = 0;
};
