#pragma once
// Starting a program from PATH without a shell: the program and its arguments are an argv array,
// so no outside text can change what runs.

#include <sys/types.h>

#include <string>
#include <vector>

namespace korvana::desktop {

// Where the program's standard error goes.
enum class StandardError { Inherited, Discarded };

// Starts argv[0], found on PATH, and does not wait for it. With `output_fd`, its standard output
// goes to a pipe whose read end (blocking, closed on exec) is returned there. Returns the
// child's pid, or -1 when it could not be started; then no pipe is left open.
pid_t spawn_program(const std::vector<std::string>& argv, int* output_fd,
                    StandardError errors = StandardError::Inherited);

}  // namespace korvana::desktop
