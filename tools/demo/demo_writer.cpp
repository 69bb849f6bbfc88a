/*
 * Builds the demo game's archive. Rooms and objects are gathered in fixed-size tables in memory,
 * while pictures and sounds go into the package edit as soon as they are made. Finish then writes
 * the settings, the tables and the language file and commits. The helpers build each kind of
 * object with the editor's defaults taken from DemoPrefs, and Character, Subject and Button also
 * write the pictures that their sprite names point to. Object and Room return references into
 * tables that are sized once in the constructor and never grow, so those references stay valid
 * until Finish, which must come after every room and object is filled in.
 */
#include "demo/demo_writer.h"

#include "demo/art.h"
#include "ondrel/keyvalue.h"
#include "ondrel/picture_set.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"
#include "ondrel/wave_set.h"
#include "project/items.h"
#include "project/new_game.h"

namespace ondrel::demo::build {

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

// The first line is the file's header. Each following line holds one pair from kTexts, as a quoted
// text= field followed by a quoted lang1= field, in the order of the table.
Lines LanguageLines() {
    Lines lines = {"Game language file"};
    for (const auto& [text, translation] : kTexts)
        lines.push_back(std::string("text=\"") + text + "\" " + " lang1=\"" + translation + "\" ");
    return lines;
}

// Frames are named frame0, frame1 and so on, in vector order, and stored PNG-encoded; an empty
// vector gives an empty set.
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

}  // namespace

// Built once, on the first call, from the editor's new-game settings plus this game's overrides,
// and every later call returns that same object. Only the fourth wrong-use message is replaced;
// the others keep the editor's defaults.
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

// package_ is declared before edit_, so it is constructed first and edit_ can start an empty edit
// of it. Both tables are sized to their full slot counts here and never resized, so unused slots
// stay default records.
DemoWriter::DemoWriter(const std::filesystem::path& out)
    : package_(out), edit_(package_, PackageEdit::Start::kEmpty) {
    objects_.resize(kObjectSlots);
    rooms_.resize(kRoomSlots);
}

void DemoWriter::Pictures(const std::string& entry, std::vector<Image> frames) {
    edit_.SavePictures(Set(std::move(frames)), entry);
}

// Fills the next slot in call order and returns the stored copy, so the caller can keep editing
// it. The table holds kObjectSlots entries in all.
tobjrec& DemoWriter::Object(tobjrec o) {
    objects_[objectcount_] = std::move(o);
    return objects_[objectcount_++];
}

// The slot is overwritten with the editor's new room record before the caption is set, so nothing
// of the slot's default record survives.
troomrec& DemoWriter::Room(const char* name, const char* caption) {
    troomrec& r = rooms_[roomcount_++];
    r = editor::NewRoomRecord(name);
    r.caption = caption;
    return r;
}

void DemoWriter::Finish(const tprefsrec& prefs, const tinvrec& inv,
                        const std::vector<tcursorrec>& cursors,
                        const std::vector<tmusicrec>& musics) {
    edit_.SaveBytes(EncodeRecord(prefs), "prefs.dat");
    edit_.SaveBytes(EncodeRecord(inv), "inv.dat");
    // The whole tables are written, including slots that Object or Room never filled.
    edit_.SaveBytes(WriteTable(objects_), "objects.dat");
    edit_.SaveBytes(WriteTable(rooms_), "rooms.dat");
    edit_.SaveBytes(WriteTable(cursors), "cursors.dat");
    edit_.SaveBytes(WriteTable(musics), "music.dat");
    edit_.SaveStrings(LanguageLines(), "languages.txt");
    // Commit comes after every save, so the archive includes these entries as well as those
    // written earlier by Pictures and Sounds.
    edit_.Commit();
}

tobjrec NewObject(const char* name, const char* kind) {
    return editor::NewObjectRecord(name, kind, DemoPrefs());
}

// The hint is placed at the hotspot's x, while hinty keeps the editor's default.
tobjrec Scenery(const char* name, const char* hint, int hotx, int hoty) {
    tobjrec o = NewObject(name, "object");
    o.sprite = "sprite.dxg";
    o.hint = hint;
    o.hotspotx = hotx;
    o.hotspoty = hoty;
    o.hintx = hotx;
    return o;
}

// The caller chooses the slot, and placing into a slot that is already used replaces the object
// there.
void Place(troomrec& room, std::size_t slot, const char* name, int x, int y, int size) {
    room.objects[slot] = {name, x, y, 0, size};
}

// The zone is marked used and shows the exit cursor; destroom and destpath name where it leads,
// and destx and desty are stored as given.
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

// Writes a stand set and a walk set for each of the four facings into objects\name\, under the
// names SetCharacterSprites uses, such as standleft.dxg and walkup.dxg. A walker's walk sets hold
// four frames, steps 0 to 3; a non-walker's walk sets hold a single frame drawn exactly like its
// stand frame.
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

// The hotspot sits at the bottom centre, two pixels above the lowest row, and the hint sits at the
// top centre. The character first shows standing right.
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

// picture(false) gives the room sprite and picture(true) gives the inventory art, which
// CellPicture places in a cell; the drop sprite reuses the inventory picture. The sprite is drawn
// again only to measure it, and its hotspot is the bottom centre pixel, so a 20 x 30 sprite gets
// (10, 29).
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

// Both label pictures share one width, so a hotspot at width / 2 centres on either of them.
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

// Each named tone list becomes one synthesized wave, and the set is saved in the given order
// through the package edit under entry.
void Sounds(DemoWriter& w, const std::string& entry,
            std::vector<std::pair<const char*, std::vector<Tone>>> waves) {
    WaveSet set;
    for (auto& [name, tones] : waves) set.items.push_back({name, SynthesizeWave(tones)});
    w.package().SaveWaves(set, entry);
}

}  // namespace ondrel::demo::build
