#pragma once
// The two questions the program answers without opening a window: --help and
// --version. Every other argument is left alone, as it always was.

#include <iosfwd>
#include <optional>

// When the arguments ask --help or --version (the first such wins), writes
// the answer to Out and gives the exit status; otherwise nothing.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& Out);
