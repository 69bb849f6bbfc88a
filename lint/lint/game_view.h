#pragma once

// The game as the checks see it: the project's tables, the package's entry names, and what can
// only be known by following the scripts (which objects can stand in which room). Decoded
// pictures are not kept: a walk mask takes about a megabyte, and a game has hundreds of rooms.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "ondrel/png_image.h"
#include "project/project.h"

namespace ondrel::lint {

// Where a record, event or action sits, for the finding's WHERE and the window that shows it.
std::string ObjectWhere(const std::string& object);
std::string EventWhere(const std::string& object, int event);
std::string ActionWhere(const std::string& object, int event, int action);
std::string RoomWhere(const std::string& room);

class GameView {
  public:
    explicit GameView(const editor::Project& project);

    const editor::Project& project() const { return project_; }
    bool HasEntry(const std::string& entry) const { return entries_.count(entry) != 0; }
    const std::set<std::string>& entries() const { return entries_; }

    // The last slot with the name, as the player finds it; nullptr when none.
    const tobjrec* FindObject(const std::string& name) const;
    const troomrec* FindRoom(const std::string& name) const;

    // The room the game starts in: the menu room, else the last room holding the main
    // character; empty when neither exists.
    std::string FirstRoom() const;
    std::string StartRoom() const;  // the last room holding the main character

    // Objects that can stand in the room: placed there, the main character and the panel objects
    // in game rooms, and whatever scripts of objects there add or change into it.
    const std::set<std::string>& ObjectsIn(const std::string& room) const;
    // Rooms in which the object can stand (where its actions can run and "<actual>" points).
    std::set<std::string> RoomsOf(const std::string& object) const;

    // The first picture of a room's background and walk mask as the player decodes them; nullopt
    // when the room has none or it does not decode (the resource check reports that).
    std::optional<PngSize> BackgroundSize(const troomrec& room) const;
    // The size of the first picture of the set `entry`; nullopt when it has none or it does not
    // decode.
    std::optional<PngSize> FirstPictureSize(const std::string& entry) const;
    // Decoded anew on each call: a check holds one room's mask at a time.
    std::optional<Image> WalkMask(const troomrec& room) const;

    // Each non-empty action of each non-empty event of each object, in slot order.
    using ActionVisitor =
        std::function<void(const tobjrec& owner, int event, int action, const tactionrec&)>;
    void ForEachAction(const ActionVisitor& visit) const;

  private:
    void FollowPresence();

    const editor::Project& project_;
    std::set<std::string> entries_;
    std::map<std::string, std::set<std::string>> presence_;
};

}  // namespace ondrel::lint
