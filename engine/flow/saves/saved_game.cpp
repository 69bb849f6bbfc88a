/*
 * Saves and loads numbered slots. SaveGame shows a notice, gathers the global values and has
 * slot_archive write the file. LoadGame reads and checks the whole slot first, and only then
 * replaces the inventory, rooms, held subject, hero values and language and enters the saved room.
 * IoError and FormatError become message boxes in both directions.
 */
#include "flow/saves/saved_game.h"

#include "flow/rooms/change_room.h"
#include "flow/saves/slot_archive.h"
#include "ondrel/errors.h"
#include "rules/drawing/draw_picture.h"
#include "rules/panels/inventory.h"

namespace ondrel::engine {

namespace {

constexpr const char* kSlotCaption = "Saved game";

void ShowSavingNotice(EngineState& s) {
    if (s.savingimagelist.empty()) return;
    const Picture& notice = s.savingimagelist.front();
    // Centred: a 200-pixel-wide notice on a 640-pixel-wide screen goes at x = 220. Present puts it
    // on screen before the write begins.
    DrawPicture(s, notice, (s.width() - notice.width) / 2, (s.height() - notice.height) / 2);
    s.platform->Present();
}

tadditionalrec Additional(const EngineState& s) {
    tadditionalrec rec;
    // Before any game room was entered there is no room to continue in.
    if (s.lastgameroom >= 0) rec.roomname = s.rooms[s.lastgameroom].name;
    rec.savedsubj = s.savedsubj;
    rec.hp = static_cast<int16_t>(s.hero.hp);
    rec.defense = static_cast<int16_t>(s.hero.defense);
    rec.luck = static_cast<int16_t>(s.hero.luck);
    rec.strength = static_cast<int16_t>(s.hero.strength);
    rec.langindex = static_cast<int16_t>(s.langindex);
    return rec;
}

void Apply(EngineState& s, SavedGame& game) {
    s.inv = game.inv;
    // ReadSlotArchive has checked that the slot holds exactly as many rooms as s.rooms, so every
    // index exists here.
    for (std::size_t i = 0; i < game.rooms.size(); ++i) s.rooms[i] = std::move(game.rooms[i]);
    const tadditionalrec& a = game.additional;
    HoldSubject(s, a.savedsubj);
    s.hero.hp = a.hp;
    s.hero.defense = a.defense;
    s.hero.luck = a.luck;
    s.hero.strength = a.strength;
    s.langindex = a.langindex;
    // The cells' names are translated into the language the slot restores.
    for (int c = 0; c < kCells; ++c) LoadCellPicture(s, c);
    s.hero.walking = false;  // the walk belonged to the instances just replaced
    // ChangeRoom comes last so its timers, music and "onroomenter" events use the restored rooms
    // and language.
    ChangeRoom(s, FindRoom(s, a.roomname));
}

}  // namespace

std::filesystem::path SlotPath(const EngineState& s, int n) {
    return s.savesfolder / ("slot" + std::to_string(n) + ".sav");
}

void SaveGame(EngineState& s, int n) {
    ShowSavingNotice(s);
    try {
        WriteSlotArchive(SlotPath(s, n), s, Additional(s));
    } catch (const IoError& e) {
        ShowMessage(s, kSlotCaption, e.what());
    } catch (const FormatError& e) {
        ShowMessage(s, kSlotCaption, e.what());
    }
}

void LoadGame(EngineState& s, int n) {
    const std::filesystem::path file = SlotPath(s, n);
    std::error_code ec;
    // The error_code overload does not throw, so a missing or unreachable slot returns quietly.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    SavedGame game;
    try {
        game = ReadSlotArchive(file, s);
    } catch (const IoError& e) {
        ShowMessage(s, kSlotCaption, e.what());
        return;
    } catch (const FormatError& e) {
        ShowMessage(s, kSlotCaption, e.what());
        return;
    }
    Apply(s, game);
}

}  // namespace ondrel::engine
