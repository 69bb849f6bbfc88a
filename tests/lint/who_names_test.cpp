// What Remove lists before it asks: every place that still names the item, but not the item's
// own record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "lint/references.h"
#include "small_game.h"

namespace ondrel::lint {
namespace {

using editor::Table;

// SmallGame plus a theme music, an attic room and a lamp object, with references between them. The
// whole setup is rebuilt in a pid-named temp folder for each test.
class WhoNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ondrel-whonames-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        project_ = testing::SmallGame((folder_ / "small.adg").string());
        editor::Project& p = project_;
        p.musics.Edit(0) = tmusicrec{"theme", "theme.mid"};
        p.rooms.Edit(0).music = "theme";
        p.rooms.Edit(1) = editor::NewRoomRecord("attic");
        p.rooms.Edit(1).paths[0] = tpathrec{"stairs", "<nochange>", 1, 1, 2, 2};
        p.rooms.Edit(1).zones[0].used = true;  // the attic's own way back in: not listed for it
        p.rooms.Edit(1).zones[0].destroom = "attic";
        // Zone 4 of the hall names the attic, the attic's path "stairs" and the cursor "arrow":
        // three places, each listed under its own table.
        p.rooms.Edit(0).zones[4].used = true;
        p.rooms.Edit(0).zones[4].destroom = "attic";
        p.rooms.Edit(0).zones[4].destpath = "stairs";
        p.rooms.Edit(0).zones[4].cursor = "arrow";
        // The expected rows show this new record names "arrow" as its cursor, though no line here
        // sets it.
        tobjrec& lamp = p.objects.Edit(1);
        lamp = editor::NewObjectRecord("lamp", "object", p.prefs);
        lamp.events.Edit(0).event = "onclick";
        lamp.events.Edit(0).actions.Edit(2).command = "setinactive";
        lamp.events.Edit(0).actions.Edit(2).str1 = "<self>";  // the lamp itself: not listed for the lamp
        lamp.events.Edit(0).actions.Edit(3).command = "changeroom";
        lamp.events.Edit(0).actions.Edit(3).str1 = "attic";
        // The hero's action 0 deletes the lamp, so the lamp is listed at that action's str1.
        p.objects.Edit(0).events.Edit(0).actions.Edit(0).command = "deleteobj";
        p.objects.Edit(0).events.Edit(0).actions.Edit(0).str1 = "lamp";
        p.objects.Edit(0).events.Edit(0).actions.Edit(0).str2 = "<actual>";
        p.rooms.Edit(0).objects[1] = troomobjrec{"lamp", 5, 5, 0, 100};
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    editor::Project project_;
};

// Each row pairs a table and name with the exact list WhoNames must return. The expected lists put
// preferences before rooms and rooms before objects, so order is checked too. An item's own record
// is never listed, and a name nothing uses gives an empty list.
TEST_F(WhoNamesTest, ListsEveryOtherPlace) {
    struct Row {
        Table table;
        const char* name;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {Table::Objects,
         "lamp",
         {"room \"hall\" object 1: objname", "object \"hero\" event 0 action 0: deleteobj str1"}},
        {Table::Objects, "hero", {"preferences: mainchar", "room \"hall\" object 0: objname"}},
        {Table::Rooms,
         "attic",
         {"room \"hall\" zone 4: destroom", "room \"hall\" zone 4: destpath",
          "object \"lamp\" event 0 action 3: changeroom str1"}},
        {Table::Cursors,
         "arrow",
         {"preferences: defcursor", "preferences: handcursor", "room \"hall\" zone 4: cursor",
          "object \"hero\": cursor", "object \"lamp\": cursor"}},
        {Table::Music, "theme", {"room \"hall\": music"}},
        {Table::Music, "unknown", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WhoNames(project_, row.table, row.name), row.lines) << row.name;
}

}  // namespace
}  // namespace ondrel::lint
