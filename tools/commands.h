#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ondrel::tool {

// A wrong call: the tool prints it with the usage and exits 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs one command of `ondrel-tool` with its arguments (argv without the program name) and
// returns the exit status. Bad input throws FormatError or IoError, a wrong call UsageError.
int RunCommand(const std::vector<std::string>& args, std::ostream& out);

extern const char* const kUsage;

}  // namespace ondrel::tool
