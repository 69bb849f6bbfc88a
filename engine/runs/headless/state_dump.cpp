/*
 * Builds the JSON state dump. DumpState collects the rooms with their zones and object instances,
 * the inventory shells, the walking path, played sounds, shown messages, the event queue and the
 * hero's fields into one object. It then calls DumpPanels to add the panel keys. Each helper turns
 * one record into an object. Arrays keep each record's index as "slot", "index" or "pos", so
 * entries after a skipped one still name their real place.
 */
#include "runs/headless/state_dump.h"

#include "runs/headless/panel_dump.h"

namespace ondrel::engine {

using nlohmann::json;

namespace {

json Instance(const tobjrec& inst, int index) {
    return json{{"index", index},
                {"name", inst.name},
                {"kind", inst.kind},
                {"sprite", inst.sprite},
                {"resobject", inst.resobject},
                {"x", inst.x},
                {"y", inst.y},
                {"scale", inst.scale},
                {"depth", inst.depth},
                {"frame", inst.frame},
                {"animtick", inst.animtick},
                {"active", inst.active},
                {"onpanel", inst.onpanel},
                {"curhint", inst.curhint},
                {"hinttime", inst.hinttime},
                {"numvars", inst.numvars},
                {"textvars", inst.textvars},
                {"cursor", inst.cursor},
                {"constdepth", inst.constdepth}};
}

json Room(const troom& room) {
    json zones = json::array();
    for (std::size_t z = 0; z < room.zones.size(); ++z)
        zones.push_back({{"slot", z}, {"showncaption", room.zones[z].showncaption}});
    json objects = json::array();
    for (std::size_t i = 0; i < room.objects.size(); ++i)
        objects.push_back(Instance(room.objects[i], static_cast<int>(i)));
    return json{{"name", room.name},         {"background", room.background},
                {"music", room.music},       {"weather", room.weather},
                {"zones", std::move(zones)}, {"objects", std::move(objects)}};
}

json Action(const tactionrec& act, int pos) {
    return json{{"pos", pos},       {"command", act.command}, {"str1", act.str1},
                {"str2", act.str2}, {"str3", act.str3},       {"str4", act.str4},
                {"str5", act.str5}, {"text", act.text},       {"num1", act.num1},
                {"num2", act.num2}, {"num3", act.num3},       {"num4", act.num4}};
}

json EventQueue(const EngineState& s) {
    json queue = json::array();
    for (std::size_t slot = 0; slot < s.eventqueue.size(); ++slot) {
        const teventrec& ev = s.eventqueue[slot];
        // Events with an empty name are skipped, and "slot" keeps the queue index of the ones
        // written.
        if (ev.event.empty()) continue;
        json actions = json::array();
        for (std::size_t p = 0; p < ev.actions.size(); ++p)
            if (!ev.actions[p].command.empty())
                actions.push_back(Action(ev.actions[p], static_cast<int>(p)));
        queue.push_back({{"slot", slot},
                         {"event", ev.event},
                         {"num5", ev.num5},
                         {"str5", ev.str5},
                         {"actions", std::move(actions)}});
    }
    return queue;
}

json RoomName(const EngineState& s, int room) {
    // An index outside the room list, such as -1, gives JSON null instead of a name.
    if (room < 0 || room >= static_cast<int>(s.rooms.size())) return nullptr;
    return s.rooms[room].name;
}

}  // namespace

json DumpState(const EngineState& s) {
    json rooms = json::array();
    for (const troom& room : s.rooms) rooms.push_back(Room(room));
    json shells = json::array();
    // Every shell is written, used or not, unlike the cells in DumpPanels, which skip unused ones.
    for (std::size_t c = 0; c < s.inv.shells.size(); ++c)
        shells.push_back(
            {{"slot", c}, {"used", s.inv.shells[c].used}, {"objname", s.inv.shells[c].objname}});
    json path = json::array();
    // pathlen is taken as the last index, so pathlen 3 writes points 0 to 3, four in all. The size
    // of pathpoints caps it, and a negative pathlen writes none.
    for (int i = 0; i <= s.pathlen && i < static_cast<int>(s.pathpoints.size()); ++i)
        path.push_back({s.pathpoints[i].x, s.pathpoints[i].y});
    json sounds = json::array();
    for (const PlayedSound& p : s.playedsounds)
        sounds.push_back({{"frame", p.frame}, {"set", p.set}, {"name", p.name}});
    json messages = json::array();
    for (const ShownMessage& m : s.messages)
        messages.push_back({{"caption", m.caption}, {"text", m.text}});

    json dump{
        {"frame", s.framecount},
        {"curroom", RoomName(s, s.curroom)},
        {"lastgameroom", RoomName(s, s.lastgameroom)},
        {"holdingsubj", s.holdingsubj},
        {"savedsubj", s.savedsubj},
        {"langindex", s.langindex},
        {"frozen", s.frozen},
        {"freezemode", s.freezemode},
        {"fadedout", s.fadedout},
        {"dialogshown", s.dialogshown},
        {"dialog", s.dialoglines},
        {"dlgresult", s.dlgresult},
        {"hovered", s.hovered},
        {"curcursor", s.curcursor},
        {"roomcaption", s.roomcaption},
        {"hero",
         {{"hp", s.hero.hp},
          {"strength", s.hero.strength},
          {"defense", s.hero.defense},
          {"luck", s.hero.luck},
          {"walking", s.hero.walking},
          {"walktox", s.hero.walktox},
          {"walktoy", s.hero.walktoy},
          {"walkdir", s.hero.walkdir}}},
        {"walker", s.walker},
        {"path", std::move(path)},
        {"pathpos", s.pathpos},
        {"rooms", std::move(rooms)},
        {"inv", {{"shells", std::move(shells)}}},
        {"eventqueue", EventQueue(s)},
        {"music", s.musicfile},
        {"sounds", std::move(sounds)},
        {"messages", std::move(messages)},
    };
    // DumpPanels adds its keys to the finished object, so it must run after the dump is built.
    DumpPanels(s, dump);
    return dump;
}

}  // namespace ondrel::engine
