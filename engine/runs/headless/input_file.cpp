/*
 * Opens a headless run's input file and reads it as a stream of inputs. The constructor first
 * resolves the file's canonical folder, then opens the path as a regular file only, and then
 * builds the descriptor buffer, the stream and the InputScriptReader on top of it in that order.
 * Next passes reader errors on as FatalErrors that name the file. OutputPath resolves the file
 * names in dump and screenshot lines against the canonical folder and refuses any that leave it.
 */
#include "runs/headless/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "state/fatal.h"

namespace ondrel::engine {

namespace fs = std::filesystem;

namespace {

// A descriptor of the regular file at `path`; opening does not wait on a FIFO.
int OpenRegularFile(const std::string& path) {
    // O_NONBLOCK makes open return at once even for a FIFO with no writer, so the type check below
    // can refuse it instead of hanging.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FatalError("Input file", path + ": " + std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        throw FatalError("Input file", path + ": not a regular file");
    }
    // Blocking is switched back on before any read, so later reads wait for data in the usual way.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

fs::path FolderOf(const std::string& path) {
    std::error_code ec;
    // The folder is resolved with every link followed, so OutputPath compares canonical paths with
    // canonical paths.
    const fs::path folder = fs::canonical(fs::absolute(path).parent_path(), ec);
    if (ec) throw FatalError("Input file", path + ": " + ec.message());
    return folder;
}

}  // namespace

InputFile::InputFile(const std::string& path)
    : path_(path),
      folder_(FolderOf(path)),
      buffer_(OpenRegularFile(path)),
      stream_(&buffer_),
      reader_(stream_) {}

std::optional<ScriptInput> InputFile::Next() {
    try {
        return reader_.Next();
    } catch (const InputScriptError& e) {
        throw FatalError("Input file", path_ + ": " + e.what());
    }
}

fs::path InputFile::OutputPath(const ScriptInput& in) const {
    std::error_code ec;
    const fs::path at = fs::weakly_canonical(folder_ / in.file, ec);
    // f stops at the first component where the folder and the target differ; f equal to
    // folder_.end() means the target starts with the whole folder. Example: with folder /a/b, the
    // target /a/b/c/d.png passes and /a/x fails. A target equal to the folder itself is refused as
    // well.
    const auto [f, a] = std::mismatch(folder_.begin(), folder_.end(), at.begin(), at.end());
    if (ec || f != folder_.end() || at == folder_)
        throw FatalError("Input file", path_ + ": line " + std::to_string(in.line) + ": " +
                                           in.file + " leads out of the input file's folder");
    return at;
}

}  // namespace ondrel::engine
