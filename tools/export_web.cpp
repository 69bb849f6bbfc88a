/*
 * Exports a checked game package as a browser page. The result is a folder holding the prebuilt
 * WebAssembly player, an index.html filled in from a template, the game with its MIDI music
 * rendered, and the DejaVu Sans face with its licence, plus a zip of that folder. ExportWebPage
 * writes the folder inside a BundleStaging, so it appears at `target` only after Commit. It then
 * zips the committed folder. WritePage does the filling and finds the player's files through
 * WebPlayerFolder.
 */
#include "export_web.h"

#include <fstream>
#include <sstream>

#include "bundle_game.h"
#include "bundle_staging.h"
#include "ondrel/bundled_fonts.h"
#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "ondrel/utf8.h"
#include "zip_archive.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

// What the web build leaves in web/ beside ondrel-tool; index.html is a template.
constexpr const char* kPlayerFiles[] = {"player.js", "player.wasm", "ondrel-page.js"};

// Looks first in web/ beside the running executable, as resolved through /proc/self/exe, then in
// lib/ondrel/web one level up, as for an installed tool. A folder counts only if it holds
// player.wasm.
fs::path WebPlayerFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path& dir : {self / "web", self.parent_path() / "lib" / "ondrel" / "web"})
        if (fs::is_regular_file(dir / "player.wasm")) return dir;
    throw IoError((self / "web").string() +
                  ": no web player beside ondrel-tool (scripts/web builds it)");
}

// Reads in binary mode, so it also serves for player.wasm and for the zip's entries, byte for
// byte.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(path.string() + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only these four characters are replaced, which suits element text and double-quoted attributes.
std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The next search starts at at + to.size(), past the inserted text, so a replacement containing
// `from` is not replaced again and the loop ends: "@A@" replaced by "x@A@" in "@A@" yields "x@A@".
void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The page's names go into a JavaScript string and the browser's store name: keep them plain.
std::string StoreName(const std::string& name) {
    std::string out;
    // The test works byte by byte, so each byte of a multi-byte UTF-8 character becomes its own
    // '_': "café" yields "caf__".
    for (unsigned char c : name) out += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
    return out;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    WriteFileAtomically(path,
                        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Returns how many pieces of MIDI music it rendered.
int WritePage(const Package& package, const std::string& name, const fs::path& dir) {
    const fs::path player = WebPlayerFolder();
    // The player's files are copied unchanged; only index.html is filled in.
    for (const char* file : kPlayerFiles) WriteBytes(dir / file, ReadText(player / file));
    // A set caption becomes the title through ShownText, and an empty one falls back to `name`.
    // Either way it is HTML-escaped, because it lands in the template's markup.
    const tprefsrec prefs = ReadFirstRecord<tprefsrec>(package.ReadEntry("prefs.dat"), "prefs.dat");
    std::string page = ReadText(player / "index.html");
    Replace(page, "@TITLE@", HtmlEscaped(prefs.caption.empty() ? name : ShownText(prefs.caption)));
    Replace(page, "@NAME@", StoreName(name));
    WriteBytes(dir / "index.html", page);
    // The page has no synthesizer: it plays the MIDI music as rendered here.
    const int rendered = WriteBundleGame(package, dir / "game.adg");
    // The font and its licence come from the exporting machine's DejaVu package; if either file is
    // absent, ReadText throws IoError and the staging is not committed.
    WriteBytes(dir / kBundledSansFont,
               ReadText(fs::path(kSystemDejaVuFolder) / kBundledSansFont));
    WriteBytes(dir / "DejaVuSans-LICENSE.txt",
               ReadText(fs::path("/usr/share/doc") / kDejaVuPackage / "copyright"));
    return rendered;
}

// Entries are named TOP/FILE, so unpacking gives the one folder. directory_iterator is not
// recursive, which fits the flat folder WritePage writes. When zip_file_add fails, the source is
// still ours and is freed here.
void WriteZip(const fs::path& folder, const fs::path& zipfile) {
    ZipWriter zip(zipfile, false);
    const std::string top = folder.filename().string();
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string entry = top + "/" + e.path().filename().string();
        const std::string bytes = ReadText(e.path());
        zip_source_t* source = zip.KeepBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        if (zip_file_add(zip.get(), entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip.fail("adding " + entry);
        }
    }
    zip.commit();
}

}  // namespace

void ExportWebPage(const fs::path& game, const std::string& name, const fs::path& target,
                   std::ostream& out) {
    fs::create_directories(target.parent_path());
    const Package package(game);
    int rendered = 0;
    {
        BundleStaging staging(target, kWebPage);
        // The permissions are set explicitly to 0755, so the user's umask cannot make the
        // published folder unreadable to others.
        fs::create_directory(staging.bundle());
        fs::permissions(staging.bundle(), fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
        rendered = WritePage(package, name, staging.bundle());
        staging.Commit();
    }
    // The zip lies beside the folder: OUT_DIR/NAME-web.zip. It is built only after the staging
    // block has committed `target`.
    const fs::path zipfile = target.string() + ".zip";
    WriteZip(target, zipfile);
    if (rendered > 0) out << rendered << " pieces of MIDI music rendered\n";
    out << target.string() << "/\n" << zipfile.string() << "\n";
}

}  // namespace ondrel::tool
