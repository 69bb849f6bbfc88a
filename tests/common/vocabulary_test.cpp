/*
 * Checks the vocabulary's display lines for actions and events, and its command catalogue, against
 * fixed expected values. Action builds a tactionrec from the few fields the action lines read; the
 * catalogue checks look up single commands and then walk every entry.
 */
#include <gtest/gtest.h>

#include "ondrel/vocabulary.h"

namespace ondrel {
namespace {

tactionrec Action(const char* command, const char* str1 = "", const char* text = "", int num1 = 0,
                  const char* str3 = "") {
    // Fields not passed keep their defaults; num1 is narrowed to int16_t, so values must fit, as
    // -5 and 500 do.
    tactionrec a;
    a.command = command;
    a.str1 = str1;
    a.str3 = str3;
    a.text = text;
    a.num1 = static_cast<int16_t>(num1);
    return a;
}

TEST(Vocabulary, ActionListTexts) {
    struct Case {
        tactionrec action;
        std::string line;
    };
    const Case cases[] = {
        {Action("addobj", "key"), "Add object \"key\""},
        {Action("changeobj", "a", "", 0, "b"), "Change object \"a\" into \"b\""},
        {Action("changevar", "", "12", 3), "Set variable \"Integer 3\" to \"12\""},
        {Action("changevar", "", "x", 5), "Set variable \"String 5\" to \"x\""},
        {Action("ifvar", "", "hi", 9), "If variable \"String 9\" has a value \"hi\""},
        {Action("ifdlgresult", "", "", 2), "If dialog result is \"2\""},
        {Action("sleep", "", "", 500), "Sleep for 500 ms"},
        {Action("savegame", "", "", 3), "Save game to slot3"},
        {Action("loadgame", "", "", 0), "Load game from slot0"},
        {Action("setlanguage", "", "", 1), "Set language #1"},
        {Action("sethp", "", "", -5), "Set HP to -5"},
        {Action("setinactive", "door"), "Set object \"door\" as inactive"},
        {Action("freezgame"), "Freez game"},
        {Action("stopchar"), "Stop character"},
    };
    // The command name is printed with a failing case so the failing row can be told apart.
    for (const auto& c : cases) EXPECT_EQ(ActionListText(c.action), c.line) << c.action.command;
    // An empty or unknown command gives no line, and "Sleep" shows that the lookup is
    // case-sensitive, since "sleep" above has one.
    for (const char* none : {"", "waitforchar", "Sleep", "bogus"})
        EXPECT_EQ(ActionListText(Action(none)), std::nullopt) << none;
}

TEST(Vocabulary, EventListTexts) {
    teventrec e;
    e.event = "ontimer";
    e.num1 = 0;
    e.num2 = 1000;
    EXPECT_EQ(EventListText(e), "On timer 0 (1000 ms)");
    // Reset so the timer's num2 does not carry into the key case; str1, set for onusewith, is then
    // reused by the transmute case.
    e = {};
    e.event = "onkey";
    e.num1 = 2;
    EXPECT_EQ(EventListText(e), "On key \"Escape\"");
    e.event = "onusewith";
    e.str1 = "key";
    EXPECT_EQ(EventListText(e), "On use with \"key\"");
    e.event = "transmute";
    EXPECT_EQ(EventListText(e), "Transform using \"key\"");
    e.event = "onzone";
    // An event without a list line gives nullopt.
    EXPECT_EQ(EventListText(e), std::nullopt);
    ASSERT_NE(FindEventWord("ondebugmode"), nullptr);
    EXPECT_EQ(FindEventWord("custom3")->icon, 9);
}

TEST(Vocabulary, CatalogueDefaultsAndPages) {
    const CommandInfo* walk = FindCommand("walkto");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->page, 10);
    EXPECT_EQ(walk->defaults.str4, "<nochange>");
    EXPECT_EQ(walk->defaults.num1, 16);
    EXPECT_EQ(walk->defaults.num3, 1);
    const CommandInfo* depth = FindCommand("changedepth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->defaults.num3, -1);
    EXPECT_EQ(depth->icon, 39);
    EXPECT_EQ(FindCommand("ifdlgresult")->icon, 19);
    EXPECT_EQ(FindCommand("ifvar")->icon, 20);
    // Every catalogue entry's defaults carry its own command name, and no entry sits on page 12 or
    // 22.
    for (const auto& c : CommandCatalogue()) {
        EXPECT_EQ(c.defaults.command, c.command);
        EXPECT_NE(c.page, 12);  // pages 12 and 22 hold no command
        EXPECT_NE(c.page, 22);
    }
    EXPECT_EQ(FindCommand("playanim")->defaults.str4, "true");
    EXPECT_EQ(FindCommand("savelastgs")->defaults.num2, 96);
}

}  // namespace
}  // namespace ondrel
