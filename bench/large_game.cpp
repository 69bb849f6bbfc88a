/*
 * Builds a large benchmark game through GameBuilder, writes it as a package and starts the
 * headless engine on it. LargeGame writes the package on its first call only and returns the same
 * path after that. LargeGamePlayer's constructor starts the engine on that path, and Load then
 * builds the game. EntriesReadWhenLoading lists the entries that loading reads, so its object and
 * picture names must stay in step with the ones WriteLargeGame uses.
 */
#include "large_game.h"

#include "game_builder.h"
#include "runs/start/start_engine.h"

namespace ondrel::bench {

namespace {

using engine::test::GameBuilder;

// Objects per room: room r holds objects r*5+1 to r*5+5. The 200 rooms therefore cover objects 1
// to 999, and the last room, 199, gets only objects 996 to 999.
constexpr int kPerRoom = 5;

// Both the writer and EntriesReadWhenLoading use this, so both name object 7 "object7".
std::string ObjectName(int i) {
    return "object" + std::to_string(i);
}

// Two events of a few actions each, as a scripted object has.
void Script(tobjrec& obj) {
    obj.events.Edit(0).event = "onclick";
    obj.events.Edit(0).actions.Edit(0) = {.command = "walkto", .str1 = "<self>", .num1 = 1};
    obj.events.Edit(0).actions.Edit(1) = {.command = "showtext", .text = "It is " + obj.name + "."};
    obj.events.Edit(1).event = "onusewith";
    obj.events.Edit(1).str1 = "key";
    obj.events.Edit(1).actions.Edit(0) = {.command = "changevar", .str1 = "<self>", .text = "1"};
    obj.events.Edit(1).actions.Edit(1) = {.command = "playsnd", .str1 = obj.name, .str2 = "open"};
}

// Builds an opaque gradient whose red rises with x and green with y. In a 1024 x 768 image, pixel
// (512, 384) gets 512*255/1024 = 127 for both, giving 0xFF7F7F00. The index is widened to size_t
// before the multiply.
Image Gradient(int w, int h) {
    Image image = engine::test::SolidImage(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | static_cast<uint32_t>((x * 255 / w) << 16 | (y * 255 / h) << 8);
    return image;
}

}  // namespace

void WriteLargeGame(const std::filesystem::path& path) {
    GameBuilder g;
    // This must name the object added below as a character.
    g.prefs.mainchar = "hero";
    g.prefs.width = 1024;
    g.prefs.height = 768;
    // Both cursors use the one cursor added next, whose picture is stored at
    // cursors\arrow\sprite.dxg.
    g.prefs.defcursor = g.prefs.handcursor = "arrow";
    g.cursors.emplace_back().name = "arrow";
    g.AddPictures("cursors\\arrow\\sprite.dxg", engine::test::OnePicture(16, 16, 0xFFFFFFFFu));
    g.AddPictures("inv.dxg", engine::test::OnePicture(1024, 96, 0xFF404040u));

    tobjrec& hero = g.AddObject("hero", "character");
    // All eight walk and stand poses point at the single hero.dxg set added after them.
    for (std::string* sprite : {&hero.walkleft, &hero.walkright, &hero.walkup, &hero.walkdown,
                                &hero.standleft, &hero.standright, &hero.standup, &hero.standdown})
        *sprite = "hero.dxg";
    g.AddSprite("hero", "hero.dxg", 48, 96, 0xFFC08040u);
    // The loop starts at 1 because the hero is object 0 of the kLargeObjects.
    for (int i = 1; i < kLargeObjects; ++i) {
        tobjrec& obj = g.AddObject(ObjectName(i));
        obj.sprite = "sprite.dxg";
        obj.hint = "The " + obj.name;
        Script(obj);
        // Only objects 1 to 199 get a picture set, which with the hero's makes kLargeSprites sets.
        // The colour differs per object; for example, i = 3 gives 0xFF000BAF.
        if (i < kLargeSprites)
            g.AddSprite(obj.name, "sprite.dxg", 64, 96,
                        0xFF000000u | static_cast<uint32_t>(i * 997));
    }

    for (int r = 0; r < kLargeRooms; ++r) {
        troomrec& room = g.AddRoom("room" + std::to_string(r));
        room.caption = "Room " + std::to_string(r);
        // The second test ends the last room at object 999 so the loop does not run past
        // kLargeObjects.
        for (int k = 1; k <= kPerRoom && r * kPerRoom + k < kLargeObjects; ++k)
            GameBuilder::Place(room, ObjectName(r * kPerRoom + k), 100 + 150 * k, 400 + 20 * k);
    }
    // Only room0 gets the hero, a background and a walk mask, and its pictures are stored under
    // rooms\room0\.
    troomrec& first = g.rooms.front();
    GameBuilder::Place(first, "hero", 500, 600);
    first.background = "bg.dxg";
    first.walkmask = "mask.dxg";
    PictureItem background;
    background.name = "background";
    background.transparent = false;
    background.png = EncodePng(Gradient(1024, 768));
    g.AddPictures("rooms\\room0\\bg.dxg", PictureSet{{background}});
    g.AddPictures("rooms\\room0\\mask.dxg",
                  engine::test::MaskPictures(std::vector<std::string>(384, std::string(512, '.'))));
    g.Write(path);
}

// Objects 1 to kPerRoom are the ones placed in room0. Each has a sprite set because its number is
// below kLargeSprites.
std::vector<std::string> EntriesReadWhenLoading() {
    std::vector<std::string> entries = {"prefs.dat",
                                        "objects.dat",
                                        "rooms.dat",
                                        "cursors.dat",
                                        "music.dat",
                                        "inv.dat",
                                        "inv.dxg",
                                        "saving.dxg",
                                        "sounds.dxw",
                                        "languages.txt",
                                        "cursors\\arrow\\sprite.dxg",
                                        "rooms\\room0\\bg.dxg",
                                        "rooms\\room0\\mask.dxg",
                                        "objects\\hero\\hero.dxg"};
    for (int k = 1; k <= kPerRoom; ++k)
        entries.push_back("objects\\" + ObjectName(k) + "\\sprite.dxg");
    return entries;
}

const std::filesystem::path& LargeGame() {
    // The package is a function-local static, so it is written on the first call only and later
    // calls return the same path.
    static const std::filesystem::path path = [] {
        std::filesystem::path p = std::filesystem::path(GetTempFolder()) / "large.adg";
        WriteLargeGame(p);
        return p;
    }();
    return path;
}

LargeGamePlayer::LargeGamePlayer() : platform(true) {
    // The engine state is pointed at this player's platform and extensions before StartEngine
    // receives it.
    s.platform = &platform;
    s.extensions = &extensions;
    engine::CommandLine cl;
    cl.game = LargeGame().string();
    cl.headless = true;
    engine::StartEngine(s, cl);
}

void LargeGamePlayer::Load() {
    engine::BuildGame(s, (std::filesystem::path(GetTempFolder()) / "saves").string(), 0);
}

}  // namespace ondrel::bench
