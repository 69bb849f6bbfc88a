#include "demo/demo_game.h"

#include <map>
#include <vector>

#include "demo/art.h"
#include "demo/canvas.h"
#include "demo/script_builder.h"
#include "demo/sound_synth.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/room_geometry.h"

namespace ondrel::demo {

namespace {

// Every text the player sees, with its translation (language 1).
const std::vector<std::pair<const char*, const char*>> kTexts = {
    {"The garden", "Der Garten"},
    {"The hall", "Die Halle"},
    {"The cellar", "Der Keller"},
    {"To the hall", "Zur Halle"},
    {"To the garden", "Zum Garten"},
    {"Up the stairs", "Die Treppe hinauf"},
    {"A fountain", "Ein Brunnen"},
    {"A friendly ghost", "Ein freundlicher Geist"},
    {"Boo!#Just kidding.#Welcome to the garden.", "Buh!#Nur ein Scherz.#Willkommen im Garten."},
    {"A round stone", "Ein runder Stein"},
    {"A rope", "Ein Seil"},
    {"A hook", "Ein Haken"},
    {"A key", "Ein Schluessel"},
    {"A tree", "Ein Baum"},
    {"Got it! A key was in the water.", "Geschafft! Ein Schluessel lag im Wasser."},
    {"An old man", "Ein alter Mann"},
    {"Old man", "Alter Mann"},
    {"Hello!", "Hallo!"},
    {"Where can I find a key?", "Wo finde ich einen Schluessel?"},
    {"Goodbye", "Auf Wiedersehen"},
    {"Hello, traveller.", "Hallo, Reisender."},
    {"Something shiny lies in the fountain.#Fish for it.",
     "Etwas Glaenzendes liegt im Brunnen.#Angle danach."},
    {"Hmm...", "Hmm..."},
    {"A chest", "Eine Truhe"},
    {"A rope! I take it.", "Ein Seil! Ich nehme es."},
    {"It is empty.", "Sie ist leer."},
    {"A lamp", "Eine Lampe"},
    {"The lamp flickers.", "Die Lampe flackert."},
    {"A locked door", "Eine verschlossene Tuer"},
    {"An open door", "Eine offene Tuer"},
    {"It is locked.", "Sie ist verschlossen."},
    {"The door opens.", "Die Tuer geht auf."},
    {"The treasure!#You won the game.", "Der Schatz!#Du hast gewonnen."},
    {"A treasure chest", "Eine Schatztruhe"},
    {"Game saved.", "Spiel gespeichert."},
    {"Save the game", "Spiel speichern"},
    {"Back to the menu", "Zurueck zum Menue"},
    {"I can not use this", "Das kann ich nicht benutzen"},
    {"That does not work", "Das geht nicht"},
    {"Start a new game", "Neues Spiel beginnen"},
    {"Back to the game", "Zurueck zum Spiel"},
    {"Load the saved game", "Gespeichertes Spiel laden"},
    {"Deutsch / English", "English / Deutsch"},
    {"Quit", "Beenden"},
    {"Saved game", "Gespeichertes Spiel"},
};

Lines LanguageLines() {
    Lines lines = {"Game language file"};
    for (const auto& [text, translation] : kTexts)
        lines.push_back(std::string("text=\"") + text + "\" " + " lang1=\"" + translation + "\" ");
    return lines;
}

const tprefsrec& DemoPrefs() {
    static const tprefsrec prefs = [] {
        tprefsrec p = editor::NewGamePrefs();
        p.caption = "Ondrel Demo";
        p.mainchar = "hero";
        p.defcursor = "arrow";
        p.handcursor = "hand";
        p.menuroom = "menu";
        p.dlgimage = "true";
        p.wrongmsgs[3] = "That does not work";
        p.musicvolume = 700;
        return p;
    }();
    return prefs;
}

// A new object as the editor makes it for this game.
tobjrec NewObject(const char* name, const char* kind) {
    return editor::NewObjectRecord(name, kind, DemoPrefs());
}

// An object of kind "object" that shows "sprite.dxg", placed by the hotspot (hotx, hoty), its
// hint centred above the hotspot.
tobjrec Scenery(const char* name, const char* hint, int hotx, int hoty) {
    tobjrec o = NewObject(name, "object");
    o.sprite = "sprite.dxg";
    o.hint = hint;
    o.hotspotx = hotx;
    o.hotspoty = hoty;
    o.hintx = hotx;
    return o;
}

PictureSet Set(std::vector<Image> frames) {
    PictureSet set;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        PictureItem item;
        item.name = "frame" + std::to_string(i);
        item.png = EncodePng(frames[i]);
        set.items.push_back(std::move(item));
    }
    return set;
}

// Gathers the whole game in one new archive, which appears at `out` only once it is whole.
class DemoWriter {
  public:
    explicit DemoWriter(const std::filesystem::path& out)
        : package_(out), edit_(package_, PackageEdit::Start::kEmpty) {
        objects_.resize(kObjectSlots);
        rooms_.resize(kRoomSlots);
    }

    void Pictures(const std::string& entry, std::vector<Image> frames) {
        edit_.SavePictures(Set(std::move(frames)), entry);
    }

    tobjrec& Object(tobjrec o) {
        objects_[objectcount_] = std::move(o);
        return objects_[objectcount_++];
    }

    troomrec& Room(const char* name, const char* caption) {
        troomrec& r = rooms_[roomcount_++];
        r = editor::NewRoomRecord(name);
        r.caption = caption;
        return r;
    }

    PackageEdit& package() { return edit_; }

    void Finish(const tprefsrec& prefs, const tinvrec& inv, const std::vector<tcursorrec>& cursors,
                const std::vector<tmusicrec>& musics) {
        edit_.SaveBytes(EncodeRecord(prefs), "prefs.dat");
        edit_.SaveBytes(EncodeRecord(inv), "inv.dat");
        edit_.SaveBytes(WriteTable(objects_), "objects.dat");
        edit_.SaveBytes(WriteTable(rooms_), "rooms.dat");
        edit_.SaveBytes(WriteTable(cursors), "cursors.dat");
        edit_.SaveBytes(WriteTable(musics), "music.dat");
        edit_.SaveStrings(LanguageLines(), "languages.txt");
        edit_.Commit();
    }

  private:
    Package package_;
    PackageEdit edit_;
    std::vector<tobjrec> objects_;
    std::vector<troomrec> rooms_;
    std::size_t objectcount_ = 0, roomcount_ = 0;
};

void Place(troomrec& room, std::size_t slot, const char* name, int x, int y, int size = 100) {
    room.objects[slot] = {name, x, y, 0, size};
}

tzonerec Zone(int l, int t, int r, int b, int destx, int desty, const char* room, const char* path,
              const char* caption, bool fade) {
    tzonerec z;
    z.left = l;
    z.top = t;
    z.right = r;
    z.bottom = b;
    z.used = true;
    z.fade = fade;
    z.destx = destx;
    z.desty = desty;
    z.cursor = "exit";
    z.caption = caption;
    z.destroom = room;
    z.destpath = path;
    return z;
}

void Character(DemoWriter& w, const char* name, uint32_t coat, uint32_t hair, bool walks) {
    const std::string folder = std::string("objects\\") + name + "\\";
    const std::pair<Facing, const char*> facings[] = {{Facing::kLeft, "left"},
                                                      {Facing::kRight, "right"},
                                                      {Facing::kUp, "up"},
                                                      {Facing::kDown, "down"}};
    for (const auto& [facing, word] : facings) {
        w.Pictures(folder + "stand" + word + ".dxg",
                   {CharacterFrame(facing, 0, false, coat, hair)});
        std::vector<Image> steps;
        for (int s = 0; s < (walks ? 4 : 1); ++s)
            steps.push_back(CharacterFrame(facing, s, walks, coat, hair));
        w.Pictures(folder + "walk" + word + ".dxg", steps);
    }
}

void SetCharacterSprites(tobjrec& o) {
    o.walkleft = "walkleft.dxg";
    o.walkright = "walkright.dxg";
    o.walkup = "walkup.dxg";
    o.walkdown = "walkdown.dxg";
    o.standleft = "standleft.dxg";
    o.standright = "standright.dxg";
    o.standup = "standup.dxg";
    o.standdown = "standdown.dxg";
    o.sprite = "standright.dxg";
    o.hotspotx = kHeroWidth / 2;
    o.hotspoty = kHeroHeight - 2;
    o.hintx = kHeroWidth / 2;
    o.hinty = 0;
}

tobjrec Subject(DemoWriter& w, const char* name, const char* hint, Image (*picture)(bool)) {
    const std::string folder = std::string("objects\\") + name + "\\";
    w.Pictures(folder + "sprite.dxg", {picture(false)});
    w.Pictures(folder + "inv.dxg", {CellPicture(picture(true))});
    tobjrec o = NewObject(name, "subject");
    o.sprite = "sprite.dxg";
    o.invsprite = "inv.dxg";
    o.dropsprite = "inv.dxg";
    o.hint = hint;
    Image big = picture(false);
    o.hotspotx = big.width / 2;
    o.hotspoty = big.height - 1;
    o.hintx = big.width / 2;
    // Held on the cursor, the subject hangs by its middle, as it sits in the middle of its cell.
    o.invhotspotx = kCellIconCentreX;
    o.invhotspoty = kCellIconCentreY;
    o.depth = 6;
    return o;
}

// A button with its label in English ("sprite.dxg") and in German ("de.dxg"); the language
// button's scripts switch between the two.
tobjrec Button(DemoWriter& w, const char* name, const char* label, const char* german,
               const char* hint, int width) {
    w.Pictures(std::string("objects\\") + name + "\\sprite.dxg", {ButtonPicture(label, width)});
    w.Pictures(std::string("objects\\") + name + "\\de.dxg", {ButtonPicture(german, width)});
    tobjrec o = NewObject(name, "object");
    o.sprite = "sprite.dxg";
    o.hint = hint;
    o.hotspotx = width / 2;
    o.hotspoty = 18;
    // The hint stands at the button's left, clear of the buttons above and below.
    o.hintx = -100;
    o.hinty = 28;
    return o;
}

void Sounds(DemoWriter& w, const std::string& entry,
            std::vector<std::pair<const char*, std::vector<Tone>>> waves) {
    WaveSet set;
    for (auto& [name, tones] : waves) set.items.push_back({name, SynthesizeWave(tones)});
    w.package().SaveWaves(set, entry);
}

// The buttons' pictures in one language ("sprite.dxg" or "de.dxg"): the menu's own, and the
// panel's in every game room.
std::vector<A> ButtonPictures(const char* file) {
    std::vector<A> actions;
    for (const char* button : {"btnnew", "btncontinue", "btnload", "btnlang", "btnquit"})
        actions.push_back(
            {.command = "changespr", .s1 = button, .s2 = button, .s3 = "menu", .s4 = file});
    for (const char* room : {"garden", "hall", "cellar"})
        for (const char* button : {"savebtn", "menubtn"})
            actions.push_back(
                {.command = "changespr", .s1 = button, .s2 = button, .s3 = room, .s4 = file});
    return actions;
}

std::vector<A> Concat(std::vector<A> a, const std::vector<A>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void MenuRoom(DemoWriter& w) {
    w.Pictures("rooms\\menu\\background.dxg", {MenuBackground()});
    troomrec& r = w.Room("menu", "");
    r.background = "background.dxg";
    r.music = "menumusic";
    r.gameroom = false;

    // A new game reloads every room, the menu's too, but keeps the language: in German the
    // language button's variable and the German pictures are set again afterwards.
    tobjrec& newgame =
        w.Object(Button(w, "btnnew", "NEW GAME", "NEUES SPIEL", "Start a new game", 220));
    newgame.events.Edit(0) =
        Event({.event = "onclick"},
              Concat(Concat({{.command = "ifvar", .s1 = "btnlang", .s2 = "menu", .text = "1"},
                             {.command = "begin"},
                             {.command = "newgame"},
                             {.command = "changevar",
                              .s1 = "btnlang",
                              .s2 = "menu",
                              .s3 = "false",
                              .text = "1"}},
                            ButtonPictures("de.dxg")),
                     {{.command = "end"},
                      {.command = "ifvar", .s1 = "btnlang", .s2 = "menu", .text = "0"},
                      {.command = "newgame"}}));
    tobjrec& cont =
        w.Object(Button(w, "btncontinue", "CONTINUE", "WEITER", "Back to the game", 220));
    cont.events.Edit(0) = Event({.event = "onclick"}, {{.command = "backtogame"}});
    tobjrec& load = w.Object(Button(w, "btnload", "LOAD", "LADEN", "Load the saved game", 220));
    load.events.Edit(0) = Event({.event = "onclick"}, {{.command = "loadgame", .n1 = 0}});
    // Variable 0 holds the language shown; 2 is a step between so that one click switches once.
    // A saved game keeps the variable, the language and the pictures alike.
    tobjrec& lang = w.Object(Button(w, "btnlang", "LANGUAGE", "SPRACHE", "Deutsch / English", 220));
    lang.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "0", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "setlanguage", .n1 = 1},
            {.command = "callevent", .n1 = 1},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "2",
             .n1 = 0},
            {.command = "end"},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "1", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "setlanguage", .n1 = 0},
            {.command = "callevent", .n1 = 2},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "0",
             .n1 = 0},
            {.command = "end"},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "2", .n1 = 0, .n2 = 0},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
        });
    lang.events.Edit(1) = Event({.event = "custom1"}, ButtonPictures("de.dxg"));
    lang.events.Edit(2) = Event({.event = "custom2"}, ButtonPictures("sprite.dxg"));
    tobjrec& quit = w.Object(Button(w, "btnquit", "QUIT", "BEENDEN", "Quit", 220));
    quit.events.Edit(0) = Event({.event = "onclick"}, {{.command = "exitgame"}});

    w.Pictures("objects\\slotpic\\sprite.dxg", {SlotFramePicture()});
    tobjrec slot = Scenery("slotpic", "Saved game", 68, 52);
    slot.events.Edit(0) =
        Event({.event = "onroomenter"}, {{.command = "setslotspr", .s1 = "<self>", .n1 = 0}});
    w.Object(slot);

    Place(r, 0, "btnnew", 320, 190);
    Place(r, 1, "btncontinue", 320, 240);
    Place(r, 2, "btnload", 320, 290);
    Place(r, 3, "btnlang", 320, 340);
    Place(r, 4, "btnquit", 320, 390);
    Place(r, 5, "slotpic", 530, 300);
}

void Garden(DemoWriter& w) {
    w.Pictures("rooms\\garden\\background.dxg", {GardenBackground()});
    w.Pictures("rooms\\garden\\mask.dxg", {GardenMask()});
    troomrec& r = w.Room("garden", "The garden");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "gardenmusic";
    r.weather = "Rain";
    r.miny = 190;
    r.maxy = 400;
    r.minsize = 60;
    r.maxsize = 110;

    // The hero walks behind the tree when above its border line, in front of it below.
    w.Pictures("objects\\tree\\sprite.dxg", {TreePicture()});
    tobjrec tree = Scenery("tree", "A tree", 60, 218);
    tree.hinty = 20;
    tree.constdepth = false;
    tree.border = 200;
    tree.behinddepth = 1;
    tree.frontdepth = 10;
    tree.depth = 10;
    w.Object(tree);

    w.Pictures("objects\\fountain\\sprite.dxg",
               {FountainFrame(0), FountainFrame(1), FountainFrame(2)});
    Sounds(w, "objects\\fountain\\waves.dxw", {{"splash", {{700, 0.05}, {500, 0.05}, {350, 0.1}}}});
    tobjrec fountain = NewObject("fountain", "object");
    fountain.sprite = "sprite.dxg";
    fountain.animated = true;
    fountain.imagespeed = 150;
    fountain.hint = "A fountain";
    fountain.hotspotx = 55;
    fountain.hotspoty = 75;
    fountain.hintx = 55;
    fountain.depth = 8;
    fountain.events.Edit(0) = Event({.event = "onusewith", .s1 = "hook"},
                               {
                                   {.command = "walkto",
                                    .s1 = "hero",
                                    .s2 = "<actual>",
                                    .s3 = "room",
                                    .s4 = "<up>",
                                    .n1 = 470,
                                    .n2 = 346,
                                    .n3 = 1},
                                   {.command = "begin"},
                                   {.command = "delholdingsubj"},
                                   {.command = "playsnd", .s1 = "<self>", .s2 = "splash"},
                                   {.command = "showhint",
                                    .s1 = "hero",
                                    .s2 = "true",
                                    .text = "Got it! A key was in the water."},
                                   {.command = "addobj", .s1 = "key", .s4 = "holdingsubj"},
                                   {.command = "end"},
                               });
    w.Object(fountain);

    w.Pictures("objects\\ghost\\sprite.dxg", {GhostPicture()});
    tobjrec ghost = NewObject("ghost", "object");
    ghost.sprite = "sprite.dxg";
    ghost.alpha = 140;
    ghost.hint = "A friendly ghost";
    ghost.hotspotx = 24;
    ghost.hotspoty = 60;
    ghost.hintx = 24;
    ghost.depth = 9;
    ghost.events.Edit(0) =
        Event({.event = "onclick"}, {
                                        {.command = "showhint",
                                         .s1 = "<self>",
                                         .s2 = "false",
                                         .text = "Boo!#Just kidding.#Welcome to the garden."},
                                    });
    w.Object(ghost);

    w.Object(Subject(w, "stone", "A round stone", StonePicture));

    // At its perspective size, as the room editor draws and stores the main character.
    Place(r, 0, "hero", 200, 340, editor::PerspectiveSize(r, 340));
    Place(r, 1, "tree", 120, 330);
    Place(r, 2, "fountain", 470, 320);
    Place(r, 3, "ghost", 380, 235, 110);  // clear of the path the hero arrives on
    Place(r, 4, "stone", 300, 372);
    r.zones[0] = Zone(570, 135, 610, 185, 590, 200, "hall", "path0", "To the hall", true);
    r.paths[0] = {"path0", "<down>", 590, 200, 560, 250};
}

void Hall(DemoWriter& w) {
    w.Pictures("rooms\\hall\\background.dxg", {HallBackground()});
    w.Pictures("rooms\\hall\\mask.dxg", {HallMask()});
    troomrec& r = w.Room("hall", "The hall");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "hallmusic";
    r.miny = 215;
    r.maxy = 400;
    r.minsize = 80;
    r.maxsize = 110;

    Character(w, "oldman", Rgb(110, 60, 120), Rgb(220, 220, 220), false);
    w.Pictures("objects\\oldman\\head.dxg", {HeadPicture()});
    tobjrec old = NewObject("oldman", "character");
    SetCharacterSprites(old);
    old.hint = "An old man";
    old.depth = 4;
    old.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "walkto",
             .s1 = "hero",
             .s2 = "<actual>",
             .s3 = "room",
             .s4 = "<right>",
             .n1 = 400,
             .n2 = 340,
             .n3 = 1},
            {.command = "begin"},
            {.command = "startdialog",
             .s1 = "<self>",
             .s2 = "head.dxg",
             .s3 = "Old man",
             .text = "Hello!#Where can I find a key?#Goodbye#",
             .n1 = 0,
             .n2 = 0},
            {.command = "ifdlgresult", .n1 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "true", .text = "Hello, traveller."},
            {.command = "ifdlgresult", .n1 = 1},
            {.command = "begin"},
            {.command = "showhint",
             .s1 = "<self>",
             .s2 = "true",
             .text = "Something shiny lies in the fountain.#Fish for it."},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
            {.command = "end"},
            {.command = "end"},
        });
    old.events.Edit(1) =
        Event({.event = "ontimer", .n1 = 0, .n2 = 9000},
              {{.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "Hmm..."}});
    w.Object(old);

    w.Pictures("objects\\chest\\sprite.dxg", {ChestPicture(false)});
    w.Pictures("objects\\chest\\open.dxg", {ChestPicture(true)});
    tobjrec chest = Scenery("chest", "A chest", 32, 46);
    chest.depth = 6;
    // The rope goes straight onto the cursor: a subject taken without walking to it.
    chest.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "1", .n1 = 0, .n2 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "It is empty."},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "0", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "changespr",
             .s1 = "<self>",
             .s2 = "<self>",
             .s3 = "<actual>",
             .s4 = "open.dxg"},
            {.command = "addobj", .s1 = "rope", .s4 = "holdingsubj"},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "A rope! I take it."},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
            {.command = "end"},
        });
    w.Object(chest);

    w.Pictures("objects\\lamp\\sprite.dxg", {LampFrame(0)});
    w.Pictures("objects\\lamp\\flicker.dxg",
               {LampFrame(0), LampFrame(1), LampFrame(2), LampFrame(3)});
    tobjrec lamp = NewObject("lamp", "object");
    lamp.sprite = "sprite.dxg";
    lamp.animated = true;
    lamp.imagespeed = 400;
    lamp.hint = "A lamp";
    lamp.hotspotx = 15;
    lamp.hotspoty = 59;
    lamp.hintx = 15;
    lamp.depth = 20;
    lamp.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "playanim",
             .s1 = "<self>",
             .s2 = "<self>",
             .s3 = "flicker.dxg",
             .s4 = "true",
             .n1 = 80,
             .n2 = 3,
             .n3 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "The lamp flickers."},
        });
    w.Object(lamp);

    w.Pictures("objects\\celldoor\\sprite.dxg", {DoorPicture(false)});
    Sounds(w, "objects\\celldoor\\waves.dxw", {{"creak", {{180, 0.15}, {140, 0.2}, {120, 0.15}}}});
    tobjrec door = Scenery("celldoor", "A locked door", 35, 128);
    door.depth = 30;
    door.events.Edit(0) =
        Event({.event = "onclick"},
              {{.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "It is locked."}});
    // The key turns the locked door into the open one, which has its own caption and leads down.
    door.events.Edit(1) =
        Event({.event = "onusewith", .s1 = "key"},
              {
                  {.command = "delholdingsubj"},
                  {.command = "playsnd", .s1 = "<self>", .s2 = "creak"},
                  {.command = "changeobj", .s1 = "<self>", .s2 = "<actual>", .s3 = "opendoor"},
                  {.command = "showhint", .s1 = "hero", .s2 = "false", .text = "The door opens."},
              });
    w.Object(door);

    w.Pictures("objects\\opendoor\\sprite.dxg", {DoorPicture(true)});
    tobjrec open = Scenery("opendoor", "An open door", 35, 128);
    open.depth = 30;
    open.events.Edit(0) =
        Event({.event = "onclick"}, {
                                        {.command = "walkto",
                                         .s1 = "hero",
                                         .s2 = "<actual>",
                                         .s3 = "room",
                                         .s4 = "<up>",
                                         .n1 = 330,
                                         .n2 = 236,
                                         .n3 = 1},
                                        {.command = "begin"},
                                        {.command = "fadeout"},
                                        {.command = "sleep", .n1 = 500},  // a moment in the dark
                                        {.command = "changeroom", .s1 = "cellar", .s2 = "path0"},
                                        {.command = "fadein"},
                                        {.command = "end"},
                                    });
    w.Object(open);

    Place(r, 0, "oldman", 470, 330);
    Place(r, 1, "chest", 200, 330);
    Place(r, 2, "lamp", 560, 170);
    Place(r, 3, "celldoor", 330, 215);
    r.zones[0] = Zone(0, 215, 15, 399, 10, 300, "garden", "path0", "To the garden", false);
    r.zones[0].cursor = "exitleft";
    r.paths[0] = {"path0", "<right>", 20, 300, 90, 300};
    r.paths[1] = {"path1", "<down>", 330, 236, 330, 270};
}

void Cellar(DemoWriter& w) {
    w.Pictures("rooms\\cellar\\background.dxg", {CellarBackground()});
    w.Pictures("rooms\\cellar\\mask.dxg", {CellarMask()});
    troomrec& r = w.Room("cellar", "The cellar");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "cellarmusic";
    r.miny = 230;
    r.maxy = 400;
    r.minsize = 70;
    r.maxsize = 105;

    w.Pictures("objects\\treasure\\sprite.dxg", {ChestPicture(false)});
    w.Pictures("objects\\treasure\\open.dxg", {ChestPicture(true)});
    tobjrec t = Scenery("treasure", "A treasure chest", 32, 46);
    t.depth = 6;
    t.events.Edit(0) = Event({.event = "onclick"}, {
                                                  {.command = "walkto",
                                                   .s1 = "hero",
                                                   .s2 = "<actual>",
                                                   .s3 = "room",
                                                   .s4 = "<up>",
                                                   .n1 = 320,
                                                   .n2 = 350,
                                                   .n3 = 1},
                                                  {.command = "begin"},
                                                  {.command = "changespr",
                                                   .s1 = "<self>",
                                                   .s2 = "<self>",
                                                   .s3 = "<actual>",
                                                   .s4 = "open.dxg"},
                                                  {.command = "sethp", .s1 = "true", .n1 = -25},
                                                  {.command = "showhint",
                                                   .s1 = "hero",
                                                   .s2 = "true",
                                                   .text = "The treasure!#You won the game."},
                                                  {.command = "sleep", .n1 = 500},
                                                  {.command = "clearinprogress"},
                                                  {.command = "changeroom", .s1 = "menu", .s2 = ""},
                                                  {.command = "end"},
                                              });
    w.Object(t);

    Place(r, 0, "treasure", 320, 330);
    r.zones[0] = Zone(290, 200, 350, 240, 320, 246, "hall", "path1", "Up the stairs", false);
    r.paths[0] = {"path0", "<down>", 320, 246, 320, 290};
}

}  // namespace

void MakeDemo(const std::filesystem::path& out) {
    DemoWriter w(out);

    Character(w, "hero", Rgb(40, 110, 180), Rgb(120, 70, 30), true);
    tobjrec hero = NewObject("hero", "character");
    SetCharacterSprites(hero);
    // Active, so that the hints it speaks are drawn; it has no click events of its own.
    hero.animated = true;
    hero.imagespeed = 100;
    hero.perspective = true;
    hero.walkspeed = 4;
    hero.depth = 5;
    w.Object(hero);

    tobjrec& rope = w.Object(Subject(w, "rope", "A rope", RopePicture));
    rope.events.Edit(0) = Event({.event = "transmute", .s1 = "stone", .s2 = "hook"}, {});
    w.Object(Subject(w, "hook", "A hook", HookPicture));
    w.Object(Subject(w, "key", "A key", KeyPicture));

    tobjrec& save = w.Object(Button(w, "savebtn", "SAVE", "SICHERN", "Save the game", 100));
    save.hintx = 50;  // both panel hints stand just above the panel
    save.hinty = -4;
    save.events.Edit(0) =
        Event({.event = "onclick"},
              {
                  {.command = "savelastgs", .n1 = 128, .n2 = 96},
                  {.command = "savegame", .n1 = 0},
                  {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "Game saved."},
              });
    tobjrec& menu = w.Object(Button(w, "menubtn", "MENU", "MENUE", "Back to the menu", 100));
    menu.hintx = 50;
    menu.hinty = -41;
    const std::vector<A> tomenu = {{.command = "savelastgs", .n1 = 128, .n2 = 96},
                                   {.command = "changeroom", .s1 = "menu", .s2 = ""}};
    menu.events.Edit(0) = Event({.event = "onclick"}, tomenu);
    menu.events.Edit(1) = Event({.event = "onkey", .n1 = 2}, tomenu);

    MenuRoom(w);
    Garden(w);
    Hall(w);
    Cellar(w);

    w.Pictures("inv.dxg", {PanelPicture()});
    w.Pictures("dlg.dxg", {DialogPicture()});
    w.Pictures("saving.dxg", {SavingPicture()});
    w.Pictures("cursors\\arrow\\sprite.dxg", {ArrowCursor()});
    w.Pictures("cursors\\hand\\sprite.dxg", {HandCursor()});
    w.Pictures("cursors\\exit\\sprite.dxg", {ExitCursor()});
    w.Pictures("cursors\\exitleft\\sprite.dxg", {LeftExitCursor()});
    Sounds(w, "sounds.dxw",
           {
               {"pickup", {{880, 0.06}, {1320, 0.08}}},
               {"drop", {{660, 0.06}, {440, 0.08}}},
               {"transmute", {{523, 0.08}, {659, 0.08}, {784, 0.08}, {1046, 0.15}}},
           });
    const std::vector<Note> theme = {{67, 2}, {72, 2}, {76, 2}, {79, 4}, {76, 2}, {72, 2}, {74, 4},
                                     {0, 2},  {71, 2}, {74, 2}, {77, 4}, {76, 2}, {72, 6}, {0, 4}};
    const std::vector<Note> garden = {{60, 2}, {64, 2}, {67, 2}, {64, 2}, {65, 2}, {69, 2}, {72, 4},
                                      {71, 2}, {67, 2}, {64, 2}, {62, 2}, {60, 8}, {0, 4}};
    const std::vector<Note> cellar = {{57, 4}, {60, 4}, {64, 4}, {63, 4}, {57, 4}, {56, 8}, {0, 4}};
    w.package().SaveBytes(ComposeMidi(theme, 48, 90), "music\\theme.mid");
    w.package().SaveBytes(ComposeMidi(garden, 0, 110), "music\\garden.mid");
    w.package().SaveBytes(ComposeMidi(cellar, 19, 70), "music\\cellar.mid");

    const tprefsrec& prefs = DemoPrefs();

    tinvrec inv;
    inv.invx = 0;
    inv.invy = 400;
    inv.healthx = 590;
    inv.healthy = 410;
    inv.strengthx = 530;
    inv.strengthy = 440;
    inv.defensex = 570;
    inv.defensey = 440;
    inv.luckx = 610;
    inv.lucky = 440;
    inv.captionx = 520;
    inv.captiony = 458;
    inv.showstats = inv.showcaption = true;
    for (int i = 0; i < 6; ++i) {
        tshellrec& cell = inv.shells[i];
        cell.left = 150 + i * 60;
        cell.top = 411;
        cell.right = cell.left + 55;
        cell.bottom = 466;
        cell.used = true;
    }
    inv.objects[0] = {"savebtn", 70, 422, 0, 100};
    inv.objects[1] = {"menubtn", 70, 459, 0, 100};

    std::vector<tcursorrec> cursors = {{"arrow", 0, 0, 0, 0},
                                       {"hand", 8, 0, 0, 0},
                                       {"exit", 19, 10, 0, 0},
                                       {"exitleft", 0, 10, 0, 0}};
    cursors.resize(kCursorSlots);
    std::vector<tmusicrec> musics = {{"menumusic", "theme.mid"},
                                     {"gardenmusic", "garden.mid"},
                                     {"hallmusic", "garden.mid"},
                                     {"cellarmusic", "cellar.mid"}};
    musics.resize(kMusicSlots);
    w.Finish(prefs, inv, cursors, musics);
}

}  // namespace ondrel::demo
