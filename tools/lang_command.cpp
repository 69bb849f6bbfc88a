/*
 * Runs the `lang` subcommands on a game package. LangCommand dispatches on args[1], and args[0] is
 * the command word itself. Each handler checks its argument count, loads the project, and then
 * rebuilds the language lines, exports one language as a PO file, or imports one. Update and
 * import write the lines back into languages.txt through StoreLines, and each handler reports its
 * counts on `out`. Wrong arguments raise UsageError, and a missing package raises IoError.
 */
#include "lang_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "commands.h"
#include "ondrel/errors.h"
#include "project/language_po.h"
#include "project/language_texts.h"
#include "project/load_project.h"

namespace ondrel::tool {

namespace {

using Args = std::vector<std::string>;

editor::Project Load(const std::string& path) {
    // The path is checked first, so a mistyped name reports "no such package" before LoadProject
    // is tried.
    if (!std::filesystem::is_regular_file(path)) throw IoError(path + ": no such package");
    return editor::LoadProject(path);
}

// A translation language of the game: 1 to its language count.
int LanguageNumber(const std::string& text, const editor::Project& project) {
    int n = 0;
    // from_chars takes no leading space or '+' and leaves trailing text, which the end check
    // rejects: "2x" and " 2" both throw, and a number too large for int sets ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError("lang: not a language number: " + text);
    if (n < 1 || n > project.prefs.langcount)
        throw UsageError("lang: the game has languages 1 to " +
                         std::to_string(project.prefs.langcount) + ", not " + text);
    return n;
}

void StoreLines(editor::Project& project, const Lines& lines) {
    // Overwrites languages.txt inside the package file itself.
    project.package->file().SaveStrings(lines, "languages.txt");
}

int Update(const Args& args, std::ostream& out) {
    // The expected arguments are lang update GAME.adg, three in all.
    if (args.size() != 3) throw UsageError("lang update: needs GAME.adg");
    editor::Project project = Load(args[2]);
    editor::LanguageUpdate update = editor::RebuildLanguageLines(project);
    StoreLines(project, update.lines);
    out << update.added << " new, " << update.kept << " kept, " << update.dropped
        << " dropped\n";
    return 0;
}

int Export(const Args& args, std::ostream& out) {
    if (args.size() != 5) throw UsageError("lang export: needs GAME.adg N OUT.po");
    editor::Project project = Load(args[2]);
    int language = LanguageNumber(args[3], project);
    auto texts = editor::CollectGameTexts(project);
    auto rows = editor::TranslationRows(texts, project.languages);
    editor::ExportPo(texts, rows, language, args[4]);
    out << rows.size() << " texts written to " << args[4] << '\n';
    return 0;
}

int Import(const Args& args, std::ostream& out) {
    // Flags are picked out wherever they appear, so they may come before or among the positional
    // arguments. The rest must be exactly lang import GAME.adg N IN.po.
    Args plain;
    editor::PoImportOptions options;
    bool dropunused = false;
    for (const std::string& arg : args) {
        if (arg == "--fuzzy")
            options.fuzzy = true;
        else if (arg == "--drop-unused")
            dropunused = true;
        else
            plain.push_back(arg);
    }
    if (plain.size() != 5)
        throw UsageError("lang import: needs GAME.adg N IN.po [--fuzzy] [--drop-unused]");
    editor::Project project = Load(plain[2]);
    int language = LanguageNumber(plain[3], project);
    auto texts = editor::CollectGameTexts(project);
    editor::PoImport imported = editor::ImportPo(editor::TranslationRows(texts, project.languages),
                                                 language, plain[4], options);
    const std::vector<editor::LanguageRow> unused = editor::UnusedRows(texts, project.languages);
    // Rows for texts the game no longer has are kept after the imported rows, unless --drop-unused
    // is given.
    if (!dropunused) imported.rows.insert(imported.rows.end(), unused.begin(), unused.end());
    // The empty row goes in front after the unused rows are appended, so it is always the first
    // line.
    imported.rows.insert(imported.rows.begin(), editor::LanguageRow{});  // the grid's empty row
    // The language count is clamped into 0 to kMaxLanguages before LanguageLines lays out its
    // columns.
    StoreLines(project, editor::LanguageLines(imported.rows, std::clamp(project.prefs.langcount, 0,
                                                                        editor::kMaxLanguages)));
    for (const auto& text : imported.unknown)
        out << "not in the game: \"" << text << "\"\n";
    out << imported.translated << " translations imported, " << imported.unknown.size()
        << " texts the game no longer has\n";
    if (imported.fuzzy > 0)
        out << imported.fuzzy << " fuzzy translations left out (--fuzzy takes them)\n";
    out << unused.size() << " rows for texts the game no longer has "
        << (dropunused ? "dropped" : "kept") << "\n";
    return 0;
}

}  // namespace

int LangCommand(const Args& args, std::ostream& out) {
    if (args.size() < 2) throw UsageError("lang: needs update, export or import");
    if (args[1] == "update") return Update(args, out);
    if (args[1] == "export") return Export(args, out);
    if (args[1] == "import") return Import(args, out);
    throw UsageError("lang: unknown subcommand: " + args[1]);
}

}  // namespace ondrel::tool
