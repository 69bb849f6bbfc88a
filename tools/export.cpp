#include "export.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "export_icon.h"
#include "export_libraries.h"
#include "export_texts.h"
#include "export_web.h"
#include "ondrel/utf8.h"
#include "lint/audio_probe.h"
#include "lint/lint.h"
#include "mixer_files.h"
#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "run_program.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kProgramPerms = fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec;
constexpr fs::perms kFilePerms =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

void WriteText(const fs::path& path, const std::string& text, fs::perms perms) {
    WriteFileAtomically(path,
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    fs::permissions(path, perms);
}

void CopyInto(const fs::path& from, const fs::path& to, fs::perms perms) {
    fs::copy_file(fs::canonical(from), to, fs::copy_options::overwrite_existing);
    fs::permissions(to, perms);
}

bool HasMidiMusic(const Package& package) {
    for (std::string entry : package.EntryNames()) {
        std::transform(entry.begin(), entry.end(), entry.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (entry.starts_with("music\\") && (entry.ends_with(".mid") || entry.ends_with(".midi") ||
                                             entry.ends_with(".rmi") || entry.ends_with(".kar")))
            return true;
    }
    return false;
}

}  // namespace

// A folder of ours beside `target`, named so that a later run can tell what a killed export left.
fs::path NewTempFolderFor(const fs::path& target) {
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const pid_t owner = TempFileOwner(it->path().filename().string());
        if (owner > 0 && owner != ::getpid() && !it->is_symlink() && it->is_directory() &&
            ProcessIsGone(owner)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
    std::string pattern = (target.parent_path() / ("." + target.filename().string())).string() +
                          std::string(kTempMark) + std::to_string(::getpid()) + ".XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw IoError(target.string() + ": cannot make a folder beside it");
    return pattern;
}

namespace {

// Lays out the bundle in `dir` and says what it holds.
void WriteBundle(const Package& package, const std::string& name, const fs::path& dir,
                 std::ostream& out) {
    const fs::path engine = ProgramBesideTool("engine-bundle");
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "lib");
    CopyInto(package.path(), dir / "game.adg", kFilePerms);
    CopyInto(engine, dir / "bin" / "engine", kProgramPerms);
    int libraries = 0;
    for (const SharedLibrary& lib : LoadedLibraries(engine)) {
        if (IsBaseLibrary(lib.soname)) continue;
        CopyInto(lib.path, dir / "lib" / lib.soname, kFilePerms);
        ++libraries;
    }
    const bool soundfont = HasMidiMusic(package);
    if (soundfont) {
        if (!fs::exists(audio::kDefaultSoundFont))
            throw IoError(std::string(audio::kDefaultSoundFont) +
                          ": no General MIDI sound font for the game's MIDI music");
        fs::create_directories(dir / "share");
        CopyInto(audio::kDefaultSoundFont, dir / "share" / "soundfont.sf2", kFilePerms);
    }
    const tprefsrec prefs = ReadFirstRecord<tprefsrec>(package.ReadEntry("prefs.dat"), "prefs.dat");
    const std::string title = prefs.caption.empty() ? name : ShownText(prefs.caption);
    const std::optional<Image> icon = GameIcon(package);
    if (icon) WriteFileAtomically(dir / (name + ".png"), EncodePng(*icon));
    WriteText(dir / name, LauncherScript(name), kProgramPerms);
    WriteText(dir / (name + ".desktop"), DesktopEntry(name, title, icon.has_value()), kFilePerms);
    WriteText(dir / "README.txt", PlayersReadme(name, title, soundfont), kFilePerms);
    out << "bundled " << libraries << " libraries" << (soundfont ? " and the sound font" : "")
        << (icon ? "" : "; no picture for an icon") << "\n";
}

// Puts the finished bundle in place of `target`, which may only be an earlier export.
void CommitBundle(const fs::path& temp, const fs::path& target) {
    if (!fs::exists(target)) {
        fs::rename(temp, target);
        return;
    }
    if (!fs::is_regular_file(target / "game.adg") || !fs::is_regular_file(target / "bin/engine"))
        throw IoError(target.string() + ": exists and is not a game bundle; not replaced");
    const fs::path old = NewTempFolderFor(target);
    fs::rename(target, old / "old");
    fs::rename(temp, target);
    fs::remove_all(old);
}

void WriteTarball(const fs::path& outdir, const std::string& name, const fs::path& tarball) {
    const fs::path temp = NewTempFileFor(tarball);
    const RunResult r = RunProgram("tar", {"-czf", temp.string(), "-C", outdir.string(), name});
    if (r.status != 0) {
        fs::remove(temp);
        throw IoError(tarball.string() + ": tar failed");
    }
    fs::permissions(temp, kFilePerms);
    CommitTempFile(temp, tarball);
}

}  // namespace

int ExportCommand(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> operands;
    bool force = false, web = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--force")
            force = true;
        else if (args[i] == "--web")
            web = true;
        else if (args[i].starts_with("--"))
            throw UsageError("export: unknown option " + args[i]);
        else
            operands.push_back(args[i]);
    }
    if (operands.size() != 2) throw UsageError("export: wrong number of arguments");
    const fs::path game = operands[0], outdir = operands[1];
    if (!fs::is_regular_file(game)) throw IoError(game.string() + ": no such package");
    const std::string name = game.stem().string();
    if (name.empty() || name.starts_with('.'))
        throw UsageError("export: " + game.string() + ": the package needs a name");

    lint::MixerProbe audio;
    if (!audio.ready()) std::cerr << "ondrel-tool: no audio device: sounds and music not checked\n";
    std::vector<lint::Finding> findings = lint::LintPackage(game.string(), audio);
    std::erase_if(findings,
                  [](const lint::Finding& f) { return f.severity != lint::Severity::Error; });
    if (!findings.empty()) {
        for (const lint::Finding& f : findings) out << lint::FormatLine(f) << '\n';
        if (!force) {
            std::cerr << "ondrel-tool: export: " << game.string() << " has " << findings.size()
                      << (findings.size() == 1 ? " error" : " errors")
                      << "; --force exports it anyway\n";
            return 1;
        }
    }

    if (web) {
        ExportWebPage(game, name, outdir, out);
        return 0;
    }
    fs::create_directories(outdir);
    const fs::path target = outdir / name;
    const Package package(game);
    const fs::path temp = NewTempFolderFor(target);
    try {
        fs::permissions(temp, kProgramPerms);  // made private; the bundle is for everyone
        WriteBundle(package, name, temp, out);
        CommitBundle(temp, target);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(temp, ec);
        throw;
    }
    const fs::path tarball = outdir / (name + "-linux-x86_64.tar.gz");
    WriteTarball(outdir, name, tarball);
    out << target.string() << "/\n" << tarball.string() << "\n";
    return 0;
}

}  // namespace ondrel::tool
