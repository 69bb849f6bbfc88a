#pragma once

// The input file of a headless run, read as a stream, and the files its dump and screenshot lines
// write, which stay inside the input file's folder.

#include <filesystem>
#include <istream>
#include <string>

#include "runs/headless/fd_input_buffer.h"
#include "runs/headless/input_script.h"

namespace ondrel::engine {

class InputFile {
  public:
    // Opens `path` for one reading from its start. Anything but a regular file (a FIFO would
    // block) is a FatalError naming it.
    explicit InputFile(const std::string& path);

    // The next input; a malformed line is a FatalError naming the file and the line.
    std::optional<ScriptInput> Next();
    const std::optional<uint32_t>& seed() const { return reader_.seed(); }

    // Where a dump or screenshot line writes `file`: below the input file's folder, and not
    // through a link that leads out of it (FatalError naming the line otherwise).
    std::filesystem::path OutputPath(const ScriptInput& in) const;

  private:
    std::string path_;
    std::filesystem::path folder_;  // canonical
    FdInputBuffer buffer_;
    std::istream stream_;
    InputScriptReader reader_;
};

}  // namespace ondrel::engine
