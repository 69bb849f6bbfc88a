/*
 * Tests how the editor turns a project into translatable texts, writes and reads the game's
 * language file lines, rebuilds those lines against the current texts, and moves one language
 * through a PO file and back. SmallGame builds a project with a duplicate text, an unused zone, a
 * nameless event and a non-text action, and the first test shows which of these the collection
 * keeps. TranslationRows joins collected texts to existing lines. LanguageLine and LanguageLines
 * format rows again. The PO tests work in a per-test folder from GameFolderTest, which supplies
 * PathOf.
 */
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "ondrel/errors.h"
#include "project/language_po.h"
#include "project/language_texts.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;

// Joining each text to its place with "@" lets one vector comparison check the content, the
// location and the order together.
std::vector<std::string> Texts(const Project& project) {
    std::vector<std::string> texts;
    for (const auto& text : CollectGameTexts(project)) texts.push_back(text.text + "@" + text.where);
    return texts;
}

tactionrec Action(const std::string& command, const std::string& text,
                  const std::string& str3 = "") {
    tactionrec action;
    action.command = command;
    action.text = text;
    action.str3 = str3;
    return action;
}

// A small game: a room with two zones, an object with a script, wrong-use messages.
Project SmallGame() {
    Project game;
    game.rooms.Edit(3).name = "garden";
    game.rooms.Edit(3).caption = "The garden";
    game.rooms.Edit(3).zones[0] = tzonerec{.used = true, .caption = "To the hall"};
    game.rooms.Edit(3).zones[1] = tzonerec{.used = false, .caption = "Unused zone"};
    // Zone 1 is not used, so its caption never appears in the expected list. Zone 4 is kept even
    // though zones 2 and 3 between them are empty.
    game.rooms.Edit(3).zones[4] = tzonerec{.used = true, .caption = "A tree"};
    game.objects.Edit(0).name = "tree";
    game.objects.Edit(0).hint = "A tree";  // equals a zone caption: listed once, at the zone
    game.objects.Edit(2).name = "man";
    game.objects.Edit(2).hint = "An old man";
    game.objects.Edit(2).events.Edit(5).event = "onclick";
    game.objects.Edit(2).events.Edit(5).actions.Edit(0) = Action("showhint", "Hello");
    // The third string comes before the choices in the expected list. Each choice is the text
    // before a "#", so "Yes#No#" yields Yes and No with no empty entry after the last "#".
    game.objects.Edit(2).events.Edit(5).actions.Edit(1) =
        Action("startdialog", "Yes#No#", "Ask him");
    // An empty third string adds nothing, and "Go" has no closing "#", so only "Stay" is expected
    // from this action.
    game.objects.Edit(2).events.Edit(5).actions.Edit(2) = Action("startdialog", "Stay#Go", "");
    // This text comes from a "playsound" action and is absent from the expected list.
    game.objects.Edit(2).events.Edit(5).actions.Edit(3) = Action("playsound", "Not a text");
    // Event 7 is never given an event name, and this text is not in the expected list.
    game.objects.Edit(2).events.Edit(7).actions.Edit(0) = Action("showhint", "In an empty event");
    game.prefs.wrongmsgs[0] = "I can not use this";
    // This "Hello" repeats the showhint text, so it is listed only once, at "man". Message 0 is
    // listed with the place "preferences".
    game.prefs.wrongmsgs[3] = "Hello";
    return game;
}

TEST(LanguageTexts, CollectedInOrderOnceEach) {
    // The expected order is the room caption, then the used zones by index, then the object hints,
    // then the event texts, then the wrong-use messages.
    EXPECT_EQ(Texts(SmallGame()),
              (std::vector<std::string>{"The garden@garden", "To the hall@garden", "A tree@garden",
                                        "An old man@man", "Hello@man", "Ask him@man", "Yes@man",
                                        "No@man", "Stay@man", "I can not use this@preferences"}));
}

TEST(LanguageTexts, LineFormatByteForByte) {
    LanguageRow door{"Door", {}};
    door.SetTranslation(1, "T\xC3\xBCr");
    // Fields are separated by two spaces and the line ends with one space. Language 2 was never
    // set, so it is written as empty. The UTF-8 bytes pass through unchanged.
    EXPECT_EQ(LanguageLine(door, 2), "text=\"Door\"  lang1=\"T\xC3\xBCr\"  lang2=\"\" ");
    EXPECT_EQ(LanguageLine(door, 0), "text=\"Door\" ");
    // LanguageLines puts the header line before the rows.
    EXPECT_EQ(LanguageLines({door}, 1),
              (Lines{"Game language file", "text=\"Door\"  lang1=\"T\xC3\xBCr\" "}));
}

TEST(LanguageTexts, TheLastMatchingLineGivesTheTranslations) {
    Lines lines = {"Game language file", "text=\"Hello\"  lang1=\"Hallo\"  lang2=\"Salut\" ",
                   "text=\"Hello\"  lang1=\"Servus\" ", "text=\"Gone\"  lang1=\"Weg\" "};
    // "Gone" matches none of the texts, so no row comes from it. "New" matches no line and gets
    // empty translations.
    auto rows = TranslationRows({{"Hello", "man"}, {"New", "man"}}, lines);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Translation(1), "Servus");
    // The whole later line wins, so "Salut" from the earlier line is not carried over.
    EXPECT_EQ(rows[0].Translation(2), "");  // the last line has no lang2
    EXPECT_EQ(LanguageLine(rows[0], 2), "text=\"Hello\"  lang1=\"Servus\"  lang2=\"\" ");
    EXPECT_EQ(LanguageLine(rows[1], 1), "text=\"New\"  lang1=\"\" ");
    // Rows keep languages above the count: lowering and raising the count loses nothing.
    LanguageRow row{"Hello", {}};
    row.SetTranslation(3, "Ciao");
    EXPECT_EQ(LanguageLine(row, 1), "text=\"Hello\"  lang1=\"\" ");
    EXPECT_EQ(row.Translation(3), "Ciao");
}

TEST(LanguageTexts, RebuildKeepsAddsAndDrops) {
    Project game = SmallGame();
    game.prefs.langcount = 1;
    game.languages = {"Game language file", "text=\"Hello\"  lang1=\"Hallo\" ",
                      "text=\"Old text\"  lang1=\"Alt\" ", "text=\"\"  lang1=\"\" "};
    // There are 10 collected texts: "Hello" is kept, the other 9 are added, and "Old text" is
    // dropped. The empty-text line is counted in neither group. That gives 12 lines: the header,
    // the empty row and the 10 texts.
    LanguageUpdate update = RebuildLanguageLines(game);
    EXPECT_EQ(update.kept, 1);
    EXPECT_EQ(update.added, 9);
    EXPECT_EQ(update.dropped, 1);
    ASSERT_EQ(update.lines.size(), 12u);
    EXPECT_EQ(update.lines[0], "Game language file");
    EXPECT_EQ(update.lines[1], "text=\"\"  lang1=\"\" ");  // the grid's empty first row
    EXPECT_EQ(update.lines[2], "text=\"The garden\"  lang1=\"\" ");
    // Lines follow the collection order, not the old file's order: after the header and the empty
    // row come 4 garden and man texts, which puts "Hello" at index 6.
    EXPECT_EQ(update.lines[6], "text=\"Hello\"  lang1=\"Hallo\" ");
}

class LanguagePoTest : public GameFolderTest {};

TEST_F(LanguagePoTest, ExportEditImportRoundTrip) {
    std::vector<GameText> texts = {{"Hello", "man"}, {"A \\ back slash", "tree"}, {"Bye", "man"}};
    std::vector<LanguageRow> rows = TranslationRows(texts, {});
    rows[0].SetTranslation(1, "Hallo");
    rows[0].SetTranslation(2, "Salut");
    // The language number selects the column that is written: msgstr carries language 2 ("Salut"),
    // and each "#:" comment carries the text's place.
    ExportPo(texts, rows, 2, PathOf("fr.po"));

    std::ifstream in(PathOf("fr.po"));
    std::stringstream po;
    po << in.rdbuf();
    EXPECT_NE(po.str().find("#: man\nmsgid \"Hello\"\nmsgstr \"Salut\"\n"), std::string::npos);
    EXPECT_NE(po.str().find("msgid \"A \\\\ back slash\""), std::string::npos);

    // A translator fills one text and the file gains a text the game does not have.
    std::string edited = po.str();
    edited.replace(edited.find("msgid \"Bye\"\nmsgstr \"\""), 22,
                   "msgid \"Bye\"\nmsgstr \"Au revoir\"");
    // This entry matches no row, so the import reports it in unknown instead of adding it.
    edited += "\nmsgid \"Gone\"\nmsgstr \"Parti\"\n";
    std::ofstream(PathOf("fr.po")) << edited;

    // Only language 2 is read from the file. Language 1 of each row stays as it was, and the
    // back-slash text stays empty because its msgstr was empty.
    PoImport imported = ImportPo(rows, 2, PathOf("fr.po"));
    EXPECT_EQ(imported.rows[0].Translation(1), "Hallo");  // other languages untouched
    EXPECT_EQ(imported.rows[0].Translation(2), "Salut");
    EXPECT_EQ(imported.rows[1].Translation(2), "");
    EXPECT_EQ(imported.rows[2].Translation(2), "Au revoir");
    EXPECT_EQ(imported.unknown, std::vector<std::string>{"Gone"});
}

TEST_F(LanguagePoTest, ImportRefusesQuotesAndBrokenFiles) {
    std::vector<LanguageRow> rows = {{"Hello", {}}};
    struct Case {
        const char* po;
        const char* error;  // part of the message
    };
    // The cases are an escaped quote inside msgstr, a string cut off at the end of the line, and a
    // msgid without msgstr. In the last case only the file name is checked in the message.
    for (const Case& c : {Case{"msgid \"Hello\"\nmsgstr \"Say \\\"hi\\\"\"\n", "double quote"},
                          Case{"msgid \"Hello\"\nmsgstr \"unterminated\n", "end-of-line within string"},
                          Case{"msgid \"Hello\"\n", "bad.po"}}) {
        std::ofstream(PathOf("bad.po")) << c.po;
        try {
            ImportPo(rows, 1, PathOf("bad.po"));
            ADD_FAILURE() << "accepted: " << c.po;
        } catch (const FormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            // Every format message must begin with the file's path.
            EXPECT_EQ(message.find(PathOf("bad.po")), 0u) << message;
        }
    }
    // A file that cannot be opened throws IoError, not FormatError.
    EXPECT_THROW(ImportPo(rows, 1, PathOf("missing.po")), IoError);
}

}  // namespace
}  // namespace ondrel::editor
