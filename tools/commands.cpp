/*
 * Parses the ondrel-tool command line and runs the matching subcommand. RunCommand looks the first
 * argument up in a fixed table and hands its handler the whole argument list, with the command
 * name at index 0, along with the output stream; the handler's return value is the exit status.
 * Handlers check their argument counts with NeedCount and report misuse as UsageError. Those that
 * read a package first confirm it is a regular file through OpenExisting. Notes and warnings go to
 * standard error, so out carries only the command's result, such as a JSON dump or an entry's raw
 * bytes.
 */
#include "commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "check_package.h"
#include "demo/demo_game.h"
#include "dump.h"
#include "editor_files.h"
#include "entry_names.h"
#include "export.h"
#include "lang_command.h"
#include "lint/lint.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "pack_files.h"
#include "playtest.h"
#include "unpack.h"

namespace ondrel::tool {

const char* const kUsage =
    "usage: ondrel-tool COMMAND ARGS\n"
    "  dump GAME.adg                    everything the package holds, as JSON\n"
    "  ls GAME.adg                      entry names in stored order\n"
    "  get GAME.adg ENTRY               the entry's bytes to standard output\n"
    "  put GAME.adg ENTRY FILE          add or replace an entry\n"
    "  picset OUT.dxg IMAGE.png... [--transparent RRGGBB|none] [--pattern WxH]\n"
    "  waveset OUT.dxw SOUND.wav...\n"
    "  check GAME.adg                   the editor's debug check with the linter's errors, and a\n"
    "                                   verdict; exit 1 on errors\n"
    "  make-demo OUT.adg                the demo game, drawn and composed by code\n"
    "  lang update GAME.adg             rebuild languages.txt from the game's texts\n"
    "  lang export GAME.adg N OUT.po    language N as a PO file for translators\n"
    "  lang import GAME.adg N IN.po [--fuzzy] [--drop-unused]\n"
    "                                   language N back from a PO file\n"
    "  lint GAME.adg [--json]           every problem found without playing; exit 1 on an error\n"
    "  playtest [--timeout S] GAME.adg DIR  run every DIR/*.walk input file with its\n"
    "                                   expectations, each stopped after S seconds (600)\n"
    "  unpack GAME.adg DIR              the package as files to read and diff\n"
    "  pack DIR GAME.adg                the package built back from those files\n"
    "  editor-files DIR                 the files the editor reads beside itself\n"
    "  export GAME.adg OUT_DIR [--force] a bundle players run without Ondrel, and its tarball\n"
    "  --help                           this text\n"
    "  --version                        the version\n";

namespace {

using Args = std::vector<std::string>;

// Counts include the command name, so (2, 2) means exactly one argument. args[0] always exists
// because RunCommand refuses an empty list.
void NeedCount(const Args& args, std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max)
        throw UsageError(args[0] + ": wrong number of arguments");
}

// Several callers use this only for the check and drop the Package it returns, so a missing path
// is reported as "no such package" before any other work.
Package OpenExisting(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) throw IoError(path + ": no such package");
    return Package(path);
}

// "art/door.png" gives "door", the name the item gets inside its set.
std::string BareName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// The whole text must be a number: "12x" fails because end stops before the 'x', and empty text is
// refused. With base 16, "FF8000" gives 16744448.
int ParseInt(const std::string& text, const std::string& what, int base = 10) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError(what + ": not a number: " + text);
    return value;
}

int Check(const Args& args, std::ostream& out) {
    NeedCount(args, 2, 2);
    OpenExisting(args[1]);
    const editor::DebugLog log = CheckPackage(args[1]);
    for (const auto& line : log.lines) out << line << '\n';
    // The editor's log stops after its last step; a reader of the tool's output wants a verdict.
    const std::size_t errors = ErrorLines(log).size();
    // A verdict line follows the log: "No errors found." when checkok is set, otherwise the count
    // of "Error: " lines, with "1 error" kept singular.
    if (log.checkok)
        out << "No errors found.\n";
    else
        out << errors << (errors == 1 ? " error" : " errors") << " found.\n";
    return log.checkok ? 0 : 1;
}

int Lint(const Args& args, std::ostream& out) {
    NeedCount(args, 2, 3);
    // The only option accepted is "--json", and only as the third argument.
    if (args.size() == 3 && args[2] != "--json")
        throw UsageError("lint: unknown option " + args[2]);
    OpenExisting(args[1]);
    lint::MixerProbe audio;
    // When no audio device is found, linting still goes on without the sound checks; only the
    // notice goes to standard error.
    if (!audio.ready()) std::cerr << "ondrel-tool: no audio device: sounds and music not checked\n";
    const std::vector<lint::Finding> findings = lint::LintPackage(args[1], audio);
    if (args.size() == 3)
        out << lint::FormatJson(findings) << '\n';
    else
        for (const lint::Finding& f : findings) out << lint::FormatLine(f) << '\n';
    return lint::HasErrors(findings) ? 1 : 0;
}

int MakeDemoCommand(const Args& args, std::ostream&) {
    NeedCount(args, 2, 2);
    demo::MakeDemo(args[1]);
    return 0;
}

int EditorFiles(const Args& args, std::ostream&) {
    NeedCount(args, 2, 2);
    WriteEditorFiles(args[1]);
    return 0;
}

int Dump(const Args& args, std::ostream& out) {
    NeedCount(args, 2, 2);
    out << DumpPackage(OpenExisting(args[1]), std::cerr).dump(2) << '\n';
    return 0;
}

int List(const Args& args, std::ostream& out) {
    NeedCount(args, 2, 2);
    for (const auto& name : OpenExisting(args[1]).EntryNames()) out << name << '\n';
    return 0;
}

int Get(const Args& args, std::ostream& out) {
    NeedCount(args, 3, 3);
    std::vector<uint8_t> bytes = OpenExisting(args[1]).ReadEntry(args[2]);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return 0;
}

// An input file's bytes, read only when pack would read it.
std::vector<uint8_t> ReadInput(const std::string& path) {
    CheckInputFile(path);
    return ReadFileBytes(path);
}

int Put(const Args& args, std::ostream&) {
    NeedCount(args, 4, 4);
    // The package is opened without OpenExisting because put may create a new one.
    Package package(args[1]);
    std::vector<std::string> present;
    // A link or anything else but a file is refused when the package is written, not read first.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(args[1])))
        present = package.EntryNames();
    // For a new package, or a path that is not a regular file, present stays empty, so the name is
    // checked against no existing entries.
    CheckAddedEntryName(present, args[2]);
    std::vector<uint8_t> bytes = ReadInput(args[3]);
    // A new package appears only once it is whole.
    package.SaveBytes(bytes, args[2]);
    return 0;
}

int PicSet(const Args& args, std::ostream&) {
    PictureSet set;
    bool transparent = true;
    uint8_t red = 0, green = 0, blue = 0;
    int32_t pw = 0, ph = 0;
    std::vector<std::string> files;
    // Options may appear anywhere after OUT, and each image gets the same transparency and
    // pattern; when an option is repeated, the last value wins. Without --transparent, items are
    // transparent with colour 000000.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--transparent" || a == "--pattern") {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--transparent" && v == "none") {
                transparent = false;
            } else if (a == "--transparent") {
                // Six hex digits keep the value to 24 bits. "FF8000" becomes rgb 0xFF8000: the
                // shifts and 8-bit casts give red 0xFF, green 0x80 and blue 0x00.
                if (v.size() != 6) throw UsageError("--transparent: expected RRGGBB, got " + v);
                int rgb = ParseInt(v, "--transparent", 16);
                red = static_cast<uint8_t>(rgb >> 16);
                green = static_cast<uint8_t>(rgb >> 8);
                blue = static_cast<uint8_t>(rgb);
            } else {
                // The value is split at the first 'x', so "32x16" gives a width of 32 and a height
                // of 16.
                auto x = v.find('x');
                if (x == std::string::npos) throw UsageError("--pattern: expected WxH, got " + v);
                pw = ParseInt(v.substr(0, x), "--pattern");
                ph = ParseInt(v.substr(x + 1), "--pattern");
            }
        } else {
            files.push_back(a);
        }
    }
    if (args.size() < 2 || files.empty()) throw UsageError("picset: needs OUT.dxg and images");
    for (const auto& file : files) {
        PictureItem item;
        item.name = BareName(file);
        item.png = ReadInput(file);
        DecodePng(item.png, file);  // refuse what the programs could not show
        item.transparent = transparent;
        item.red = red;
        item.green = green;
        item.blue = blue;
        item.patternwidth = pw;
        item.patternheight = ph;
        set.items.push_back(std::move(item));
    }
    // The set is written only after every image has been read and decoded, so a bad image leaves
    // OUT untouched.
    WriteFileBytes(args[1], EncodePictureSet(set));
    return 0;
}

// "RIFF" must sit at offset 0 and "WAVE" at offset 8; bytes 4 to 7, the chunk size, are not
// checked.
bool IsWave(const std::vector<uint8_t>& b) {
    return b.size() >= 12 && std::equal(b.begin(), b.begin() + 4, "RIFF") &&
           std::equal(b.begin() + 8, b.begin() + 12, "WAVE");
}

int WaveSetCommand(const Args& args, std::ostream&) {
    if (args.size() < 3) throw UsageError("waveset: needs OUT.dxw and sounds");
    WaveSet set;
    for (std::size_t i = 2; i < args.size(); ++i) {
        WaveItem item{BareName(args[i]), ReadInput(args[i])};
        if (!IsWave(item.wav)) throw FormatError(args[i] + ": not a RIFF WAVE file");
        set.items.push_back(std::move(item));
    }
    WriteFileBytes(args[1], EncodeWaveSet(set));
    return 0;
}

int Playtest(const Args& args, std::ostream& out) {
    Args rest = args;
    int seconds = kDefaultPlaytestSeconds;
    // --timeout is recognised only right after the command name. It is then removed so the rest
    // counts as "playtest GAME DIR"; the range 1 to 86400 allows at most one day.
    if (rest.size() >= 3 && rest[1] == "--timeout") {
        int n = 0;
        const auto [end, ec] = std::from_chars(rest[2].data(), rest[2].data() + rest[2].size(), n);
        if (ec != std::errc() || end != rest[2].data() + rest[2].size() || n < 1 || n > 86400)
            throw UsageError("playtest: --timeout takes seconds from 1 to 86400");
        seconds = n;
        rest.erase(rest.begin() + 1, rest.begin() + 3);
    }
    NeedCount(rest, 3, 3);
    return RunPlaytests(rest[1], rest[2], out, seconds);
}

int Unpack(const Args& args, std::ostream&) {
    NeedCount(args, 3, 3);
    UnpackPackage(OpenExisting(args[1]), args[2], std::cerr);
    return 0;
}

int Pack(const Args& args, std::ostream&) {
    NeedCount(args, 3, 3);
    PackFolder(args[1], args[2]);
    return 0;
}

}  // namespace

int RunCommand(const Args& args, std::ostream& out) {
    // The table is built once. Each handler gets the full argument list, and "lang" and "export"
    // dispatch their own subcommands and options.
    static const std::map<std::string, std::function<int(const Args&, std::ostream&)>> commands = {
        {"dump", Dump},
        {"ls", List},
        {"get", Get},
        {"put", Put},
        {"picset", PicSet},
        {"waveset", WaveSetCommand},
        {"make-demo", MakeDemoCommand},
        {"editor-files", EditorFiles},
        {"check", Check},
        {"lang", LangCommand},
        {"lint", Lint},
        {"playtest", Playtest},
        {"unpack", Unpack},
        {"pack", Pack},
        {"export", ExportCommand},
    };
    if (args.empty()) throw UsageError("no command");
    auto it = commands.find(args[0]);
    if (it == commands.end()) throw UsageError("unknown command: " + args[0]);
    return it->second(args, out);
}

}  // namespace ondrel::tool
