#pragma once

#include <stdexcept>
#include <string>

namespace ondrel {

// Bad input: a corrupt record file, set or package entry. The message names the file or entry.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or archive that cannot be opened, read or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ondrel
