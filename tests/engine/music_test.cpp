// Room music: kept across rooms naming the same file, changed, stopped, looped, refused; and in a
// headless run, the MIDI file played as the dump shows it.

#include <gtest/gtest.h>

#include "fake_platform.h"
#include "platform/platform.h"
#include "player_run.h"
#include "rules/audio/music.h"

namespace ondrel::engine {
namespace {

// Records what the music player is asked to do; a file named "broken.mid" does not open.
class MusicPlatform : public test::FakePlatform {
  public:
    // Every open is recorded in order. plays counts PlayMusic calls, and volume stays -1 until it
    // is set.
    std::vector<std::string> opened;
    int plays = 0, volume = -1;
    bool playing = false;

    bool OpenMusic(const std::string& path) override {
        opened.push_back(path);
        // Opening fails for any path containing "broken".
        return path.find("broken") == std::string::npos;
    }
    void PlayMusic() override {
        ++plays;
        playing = true;
    }
    void StopMusic() override { playing = false; }
    bool MusicStopped() override { return !playing; }
    void SetMusicVolume(int v) override { volume = v; }
};

class RoomMusic : public ::testing::Test {
  protected:
    RoomMusic() {
        s.platform = &platform;
        s.prefs.music = true;
        s.prefs.musicvolume = 700;
        s.tempfolder = "/work/";
        // "theme" and "again" name the same file, "escape" names a path that leaves the music
        // folder, and "broken" names a file the platform refuses to open.
        s.musics = {{"theme", "song.mid"},
                    {"again", "song.mid"},
                    {"other", "b.mp3"},
                    {"escape", "../up.mid"},
                    {"broken", "broken.mid"}};
        // Attic has no music name at all, while lab names an entry that does not exist.
        for (auto [name, music] : {std::pair{"hall", "theme"},
                                   {"cellar", "again"},
                                   {"study", "other"},
                                   {"attic", ""},
                                   {"lab", "none"},
                                   {"vault", "escape"},
                                   {"cave", "broken"}}) {
            troom& room = s.rooms.emplace_back();
            room.name = name;
            room.music = music;
        }
    }
    // Enter only sets curroom and calls PlayRoomMusic, without going through a room change.
    void Enter(const std::string& room) {
        s.curroom = FindRoom(s, room);
        PlayRoomMusic(s);
    }

    MusicPlatform platform;
    EngineState s;
};

TEST_F(RoomMusic, TheSameFileGoesOnAcrossRoomsAndAnotherOneReplacesIt) {
    Enter("hall");
    // The path is tempfolder plus "music/" plus the entry's file name.
    EXPECT_EQ(platform.opened, std::vector<std::string>{"/work/music/song.mid"});
    EXPECT_TRUE(platform.playing);
    EXPECT_EQ(platform.volume, 700);
    // The cellar's entry differs but names the same file, so nothing is opened or played again.
    Enter("cellar");
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.plays, 1);
    Enter("study");
    EXPECT_EQ(platform.opened.back(), "/work/music/b.mp3");
    // musicfile holds the file name, not the entry name.
    EXPECT_EQ(s.musicfile, "b.mp3");
}

TEST_F(RoomMusic, NothingPlaysWithoutAUsableEntryAndEachProblemIsReportedOnce) {
    // Each problem room is entered twice, returning to hall in between so that music is playing
    // each time. Stderr still shows each problem only once, and attic's empty name reports
    // nothing.
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* room : {"attic", "lab", "vault", "cave"}) {
            SCOPED_TRACE(room);
            Enter("hall");
            Enter(room);
            EXPECT_FALSE(platform.playing);
            EXPECT_EQ(s.musicfile, "");
            LoopRoomMusic(s);
            EXPECT_FALSE(platform.playing);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "engine: room \"lab\": no music entry \"none\"\n"
              "engine: music entry \"escape\": file name \"../up.mid\" is not a plain file name\n"
              "engine: music entry \"broken\": cannot play /work/music/broken.mid\n");
    // Only the file that exists was ever given to the player: never one outside its folder.
    for (const std::string& path : platform.opened) EXPECT_EQ(path.find(".."), std::string::npos);
}

TEST_F(RoomMusic, TheMusicStartsAgainWhenItEndsAndNeverWhenSwitchedOff) {
    Enter("hall");
    // The piece is marked as ended. LoopRoomMusic sees the stop and plays the already opened file
    // again.
    platform.playing = false;  // the piece came to its end
    LoopRoomMusic(s);
    EXPECT_EQ(platform.plays, 2);
    EXPECT_TRUE(platform.playing);

    s.prefs.music = false;
    s.musicfile.clear();
    // Clearing musicfile and replacing the platform resets the counters. Entering study with music
    // switched off must then open nothing.
    platform = MusicPlatform{};
    Enter("study");
    LoopRoomMusic(s);
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(platform.plays, 0);
}

class MusicRun : public test::PlayerRun {};

// KeyToRoom builds an "onkey" event whose first action changes to the given room.
teventrec KeyToRoom(int key, const std::string& room) {
    teventrec ev;
    ev.event = "onkey";
    ev.num1 = static_cast<int16_t>(key);
    ev.actions.Edit(0).command = "changeroom";
    ev.actions.Edit(0).str1 = room;
    return ev;
}

TEST_F(MusicRun, MidiMusicPlaysOnIntoARoomNamingTheSameFileAndStopsInOneWithout) {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    hero.events.Edit(0) = KeyToRoom(kKeySpace, "cellar");
    hero.events.Edit(1) = KeyToRoom(kKeyEnter, "attic");
    // Two differently named entries point to the one file.
    g.musics = {{"theme", "tune.mid"}, {"cellar theme", "tune.mid"}};
    g.AddFile("music\\tune.mid", test::OneNoteMidi());
    test::GameBuilder::Place(g.AddRoom("hall"), "hero", 300, 200);
    g.rooms[0].music = "theme";
    g.AddRoom("cellar").music = "cellar theme";
    g.AddRoom("attic");
    const auto dump =
        Play(g, "1 dump hall.json\n2 key space\n4 dump cellar.json\n5 key enter\n", 8);
    EXPECT_EQ(Dump("hall.json")["music"], "tune.mid");
    const auto cellar = Dump("cellar.json");
    EXPECT_EQ(cellar["curroom"], "cellar");
    EXPECT_EQ(cellar["music"], "tune.mid");
    EXPECT_EQ(dump["curroom"], "attic");
    EXPECT_EQ(dump["music"], "");
    // The run must report no errors at all.
    EXPECT_TRUE(last.errors.empty()) << last.errors;
}

}  // namespace
}  // namespace ondrel::engine
