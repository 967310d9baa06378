#pragma once
// The three standard streams of a program that may have been started with some of them closed.

// Gives each of standard input, output and error that is closed a file of its own that fails
// as the closed stream would (a read of standard input, a write of the others), so that no file
// the program opens later takes its number: a temporary output file opened as descriptor 2
// would otherwise receive the program's messages.
void hold_closed_standard_streams();
