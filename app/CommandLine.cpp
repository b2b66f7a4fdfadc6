/*
 * Goes through the arguments in order and lets the first known one decide the answer, so the
 * caller can return the status at once, or start the window when the result is empty.
 */
#include "CommandLine.h"

#include <ostream>
#include <string_view>

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& Out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            // Adjacent literals are joined at compile time, so SETTINGS_VERSION must itself expand
            // to a string literal.
            Out << "Settings " SETTINGS_VERSION "\n";
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            Out << "Usage: Settings\n"
                   "A set-up guide for the Valdren QTR-40 I/O card: a photograph of the card\n"
                   "whose highlight circles show how to set its base-address switch and jumpers.\n"
                   "\n"
                   "  --help     show this text and exit\n"
                   "  --version  show the version and exit\n"
                   "\n"
                   "Any other argument is ignored.\n";
            return 0;
        }
    }
    return std::nullopt;
}
