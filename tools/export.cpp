/*
 * Implements the export command. It parses the options, checks the package's name and the target,
 * and runs the package check. It then either hands off to the web export or builds a Linux bundle
 * folder plus a tarball of it. WriteBundle copies the engine-bundle program, the shared libraries
 * ldd lists for it other than base libraries, and the bundled fonts. It writes the licenses, then
 * derives a glibc baseline, a title and an icon for the launcher script, the desktop entry and the
 * readme. The bundle is committed from a BundleStaging area before tar packs it into a temp file
 * that CommitTempFile moves into place.
 */
#include "export.h"

#include <filesystem>
#include <iostream>

#include "bundle_fonts.h"
#include "bundle_game.h"
#include "bundle_licenses.h"
#include "bundle_staging.h"
#include "check_package.h"
#include "commands.h"
#include "export_desktop.h"
#include "export_icon.h"
#include "export_libraries.h"
#include "export_texts.h"
#include "export_web.h"
#include "glibc_baseline.h"
#include "ondrel/utf8.h"
#include "ondrel/atomic_file.h"
#include "ondrel/bundled_fonts.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "run_program.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

// Programs and folders get rwxr-xr-x (0755); other files get rw-r--r-- (0644).
constexpr fs::perms kProgramPerms = fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec;
constexpr fs::perms kFilePerms =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

void WriteText(const fs::path& path, const std::string& text, fs::perms perms) {
    WriteFileAtomically(path,
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The permissions are set after writing, so the result does not depend on the mode the atomic
    // write leaves.
    fs::permissions(path, perms);
}

void CopyInto(const fs::path& from, const fs::path& to, fs::perms perms) {
    fs::copy_file(fs::canonical(from), to, fs::copy_options::overwrite_existing);
    // The permissions are set explicitly, so the copy's mode does not depend on the source file's
    // mode.
    fs::permissions(to, perms);
}

// A library the build made for the bundle's player (lib/ beside or below its folder): ours.
bool MadeForThePlayer(const fs::path& library, const fs::path& engine) {
    const fs::path folder = fs::canonical(library).parent_path();
    // The build's lib/ folder may sit next to the engine's folder or inside it. For example, an
    // engine at build/bin/engine-bundle matches libraries in build/lib or in build/bin/lib.
    return folder == fs::weakly_canonical(engine.parent_path() / ".." / "lib") ||
           folder == fs::weakly_canonical(engine.parent_path() / "lib");
}

// Lays out the bundle in `dir` and says what it holds.
void WriteBundle(const Package& package, const std::string& name, const fs::path& dir,
                 std::ostream& out) {
    const fs::path engine = ProgramBesideTool("engine-bundle");
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "lib");
    fs::create_directories(dir / kBundledFontFolder);
    // `rendered` counts the MIDI pieces rendered while writing the game, and is reported at the
    // end.
    const int rendered = WriteBundleGame(package, dir / "game.adg");
    fs::permissions(dir / "game.adg", kFilePerms);
    CopyInto(engine, dir / "bin" / "engine", kProgramPerms);
    // The third field is true for the engine. For libraries it is what MadeForThePlayer says, and
    // fonts leave it out.
    std::vector<ShippedFile> shipped = {{"bin/engine", engine, true}};
    std::vector<fs::path> programs = {dir / "bin" / "engine"};
    for (const SharedLibrary& lib : LoadedLibraries(engine)) {
        // Base libraries are not copied, so the system's own copies are used.
        if (IsBaseLibrary(lib.soname)) continue;
        CopyInto(lib.path, dir / "lib" / lib.soname, kFilePerms);
        shipped.push_back({"lib/" + lib.soname, lib.path, MadeForThePlayer(lib.path, engine)});
        programs.push_back(dir / "lib" / lib.soname);
    }
    // `programs` holds the engine plus one path per copied library, so subtracting one gives the
    // library count.
    const std::size_t libraries = programs.size() - 1;
    for (const fs::path& font : BundledFontFiles()) {
        const fs::path to = fs::path(kBundledFontFolder) / font.filename();
        CopyInto(font, dir / to, kFilePerms);
        shipped.push_back({to, font});
    }
    WriteLicenses(dir, shipped, out);
    // The baseline is taken over the copied engine and libraries in the bundle, not over the
    // originals.
    const std::string glibc = GlibcBaseline(programs);
    const tprefsrec prefs = ReadFirstRecord<tprefsrec>(package.ReadEntry("prefs.dat"), "prefs.dat");
    // The package's file name serves as the title when the prefs give no caption.
    const std::string title = prefs.caption.empty() ? name : ShownText(prefs.caption);
    const std::optional<Image> icon = GameIcon(package);
    // NAME.png is written only when an icon was found, and DesktopEntry is told whether, so the
    // Icon line appears only with a picture.
    if (icon) WriteFileAtomically(dir / (name + ".png"), EncodePng(*icon));
    WriteText(dir / name, LauncherScript(name, glibc), kProgramPerms);
    WriteText(dir / (name + ".desktop"), DesktopEntry(name, title, icon.has_value()), kFilePerms);
    WriteText(dir / "README.txt", PlayersReadme(name, title, glibc), kFilePerms);
    out << "bundled " << libraries << " libraries and the fonts, needing glibc " << glibc;
    if (rendered > 0) out << "; " << rendered << " pieces of MIDI music rendered";
    out << (icon ? "" : "; no picture for an icon") << "\n";
}

void WriteTarball(const fs::path& outdir, const std::string& name, const fs::path& tarball) {
    const fs::path temp = NewTempFileFor(tarball);
    const RunResult r =
        RunProgram("tar", {"-czf", temp.string(), "-C", outdir.string(), "--", name});
    if (r.status != 0) {
        // The temp file is removed, so no partial archive is left behind.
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
    // Options may appear anywhere among the operands. Exactly two operands are required.
    if (operands.size() != 2) throw UsageError("export: wrong number of arguments");
    const fs::path game = operands[0], outdir = operands[1];
    if (!fs::is_regular_file(game)) throw IoError(game.string() + ": no such package");
    const std::string name = game.stem().string();
    // A package file named ".adg" has ".adg" as its stem, so it is refused here.
    if (name.empty() || name.starts_with('.'))
        throw UsageError("export: " + game.string() + ": the package needs a name");
    if (!FitsDesktopEntry(name))
        throw UsageError("export: " + game.string() +
                         ": a game's name cannot hold a line break or another control character, "
                         "nor bytes that are not UTF-8, as its desktop entry names it");
    const ExportKind& kind = web ? kWebPage : kLinuxBundle;
    const fs::path target = outdir / (name + kind.suffix);
    // The target is checked before the package check runs, so no work is done for a target that
    // cannot be replaced.
    RequireReplaceable(target, kind);

    const std::vector<std::string> errors = ErrorLines(CheckPackage(game.string()));
    for (const std::string& line : errors) out << line << '\n';
    // The errors are printed even with --force; the flag only lets the export go on.
    if (!errors.empty() && !force) {
        std::cerr << "ondrel-tool: export: " << game.string() << " fails the check with "
                  << errors.size() << (errors.size() == 1 ? " error" : " errors")
                  << "; --force exports it anyway\n";
        // A failed check returns 1 with a message instead of throwing.
        return 1;
    }

    if (web) {
        ExportWebPage(game, name, target, out);
        return 0;
    }
    fs::create_directories(outdir);
    // The package is opened only for the bundle; the web export takes the file path itself.
    const Package package(game);
    {
        BundleStaging staging(target, kind);
        fs::create_directory(staging.bundle());
        fs::permissions(staging.bundle(), kProgramPerms);
        WriteBundle(package, name, staging.bundle(), out);
        // The tarball below is made only after the staged bundle has been committed.
        staging.Commit();
    }
    const fs::path tarball = outdir / (name + "-linux-x86_64.tar.gz");
    WriteTarball(outdir, name, tarball);
    // The trailing "/" marks the first path as a folder.
    out << target.string() << "/\n" << tarball.string() << "\n";
    return 0;
}

}  // namespace ondrel::tool
