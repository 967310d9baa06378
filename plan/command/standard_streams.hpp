#pragma once
// The three standard streams of a program that may have been started with some of them closed,
// and the signals that writing to a stream or a file can raise.

// Gives each of standard input, output and error that is closed a file of its own that fails
// as the closed stream would (a read of standard input, a write of the others), so that no file
// the program opens later takes its number: a temporary output file opened as descriptor 2
// would otherwise receive the program's messages.
void hold_closed_standard_streams();

// Ignores SIGPIPE and SIGXFSZ, so that a write to a pipe nobody reads, or past the size
// `ulimit -f` allows, fails (EPIPE, EFBIG) as an error of that one file instead of ending the
// program on the spot: standard error's reader gone costs only the messages, and an output's
// failure is told, its temporary file removed.
void take_stream_signals_as_errors();
