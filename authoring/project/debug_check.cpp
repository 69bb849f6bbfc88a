/*
 * Walks a project and records a readable log of what it checks: the two cursors, the inventory
 * sprite, whether the main character is placed in some room, and the sprites each named object
 * needs for its kind. Checker gathers lines in order in one DebugLog. error prefixes a line and
 * clears checkok. The log is moved out at the end of run, so each Checker serves a single run.
 */
#include "project/debug_check.h"

#include <stdexcept>

namespace ondrel::editor {

namespace {

class Checker {
  public:
    explicit Checker(const Project& project) : project_(project) {}

    DebugLog run() {
        line("Starting debug...");
        line("Checking cursors");
        checkcursor(project_.prefs.defcursor, "Default cursor");
        checkcursor(project_.prefs.handcursor, "Hand cursor");
        // done prints Done only while no error has been found in the whole run, so after the first
        // error no later section shows Done.
        done();
        line("Checking inventory");
        if (picturecount("inv.dxg") == 0) error("Inventory has an empty sprite");
        done();
        line("Checking main character and startroom");
        checkmainchar();
        for (const auto& object : project_.objects.stored_slots())
            if (!object.name.empty()) checkobject(object);
        return std::move(log_);
    }

  private:
    void line(std::string text) { log_.lines.push_back(std::move(text)); }
    void error(const std::string& message) {
        line("Error: " + message);
        log_.checkok = false;
    }
    void done() {
        if (log_.checkok) line("Done");
    }

    // A set that cannot be read counts as empty; its error is logged too.
    std::size_t picturecount(const std::string& entry) {
        try {
            // An unreadable set logs its exception text and counts as zero, so the caller then
            // also logs an empty sprite: two error lines for one set.
            return project_.package->LoadPictures(entry).items.size();
        } catch (const std::exception& e) {
            error(e.what());
            return 0;
        }
    }

    void checkcursor(const std::string& name, const std::string& what) {
        // Each check stops at its first failure: an unset cursor is not looked up, and a missing
        // one has no sprite to count.
        if (name.empty()) return error(what + " not set");
        if (FindSlot(project_.cursors, name) < 0) return error(what + " does not exist");
        if (picturecount("cursors\\" + name + "\\sprite.dxg") == 0)
            error(what + " has an empty sprite");
    }

    void checkmainchar() {
        const std::string& mainchar = project_.prefs.mainchar;
        if (mainchar.empty()) return error("Main character not set");
        if (FindSlot(project_.objects, mainchar) < 0) return error("Main character does not exist");
        for (const auto& room : project_.rooms.stored_slots()) {
            if (room.name.empty()) continue;
            // The main character passes once any named room places it. Only when no room does is
            // the start room reported missing.
            for (const auto& placed : room.objects)
                if (!placed.objname.empty() && placed.objname == mainchar) return;
        }
        error("Start room not found");
    }

    void require(const tobjrec& object, const std::string& field, const char* label,
                 const char* what) {
        // Only emptiness is checked here; a field that names a sprite passes whatever it names.
        if (field.empty()) error(std::string(label) + " " + object.name + ": " + what);
    }

    void checkobject(const tobjrec& o) {
        // Kinds other than these three get no field checks.
        if (o.kind == "object") {
            require(o, o.sprite, "Object", "sprite not found");
        } else if (o.kind == "character") {
            require(o, o.walkleft, "Object", "walk left sprite not found");
            require(o, o.walkright, "Object", "walk right sprite not found");
            require(o, o.walkup, "Object", "walk up sprite not found");
            require(o, o.walkdown, "Object", "walk down sprite not found");
            require(o, o.standup, "Object", "stand up sprite not found");
            require(o, o.standdown, "Object", "stand down sprite not found");
            require(o, o.standleft, "Object", "stand left sprite not found");
            require(o, o.standright, "Object", "stand right sprite not found");
        } else if (o.kind == "subject") {
            require(o, o.sprite, "Subject", "sprite not found");
            require(o, o.invsprite, "Subject", "inventory sprite not found");
            require(o, o.dropsprite, "Subject", "drop sprite not found");
        }
    }

    const Project& project_;
    DebugLog log_;
};

}  // namespace

DebugLog RunDebugCheck(const Project& project) {
    return Checker(project).run();
}

}  // namespace ondrel::editor
