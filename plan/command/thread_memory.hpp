#pragma once
// The address space the designing threads take, kept to what they use, so that a plan that
// needs a few megabytes runs under a `ulimit -v` of a fifth of a gigabyte on any number of
// cores.

// Caps malloc at two arenas (each thread would otherwise get one, of 64 MB of address space;
// a MALLOC_ARENA_MAX of the user's stands) and the stack of each new thread at 2 MB (the
// default would be `ulimit -s`, 8 MB or more, which they never touch).
void fit_threads_to_address_space();
