#include "script/script_icons.h"

#include <QPixmap>
#include <array>
#include <optional>

#include "script/pictograms.h"

namespace ondrel::editor {

namespace {

using T = Thing;
using M = Mark;
using P = std::optional<Pictogram>;

// By event icon number; numbers that no event word uses have none.
const std::array<P, 15> kEventPictures = {{
    Pictogram{T::Pointer, M::Rays},   // on click
    Pictogram{T::Hand},               // on use with
    std::nullopt,                     //
    Pictogram{T::Star},               // on create
    std::nullopt,                     //
    std::nullopt,                     //
    Pictogram{T::Door, M::Plus},      // on room enter
    Pictogram{T::Gear, M::One},       // custom event 1
    Pictogram{T::Gear, M::Two},       // custom event 2
    Pictogram{T::Gear, M::Three},     // custom event 3
    Pictogram{T::Bag, M::Change},     // transmute
    Pictogram{T::Pointer, M::Minus},  // on mouse leave
    Pictogram{T::Pointer, M::Plus},   // on mouse enter
    Pictogram{T::Clock},              // on timer
    Pictogram{T::Key},                // on key down
}};

// By action icon number, the command catalogue's.
const std::array<Pictogram, 44> kActionPictures = {{
    {T::Box, M::Plus},                // add object
    {T::Box, M::Minus},               // delete object
    {T::Box, M::Change},              // change object
    {T::Box, M::Picture},             // change sprite
    {T::Box, M::Move},                // change position
    {T::Bolt, M::Minus},              // delete event
    {T::Speaker},                     // play sound
    {T::Bubble},                      // show hint
    {T::Door},                        // change room
    {T::Film},                        // play animation
    {T::Footprints},                  // walk to
    {T::OpenBrace},                   // start of block
    {T::CloseBrace},                  // end of block
    {T::Bolt},                        // call event
    {T::Door, M::Picture},            // change background
    {T::Jar},                         // set custom variable
    {T::Clock},                       // sleep
    {T::Box, M::Ban},                 // set inactive
    {T::Dialog},                      // start dialog
    {T::Dialog, M::None, true},       // if dialog result is
    {T::Jar, M::None, true},          // if custom variable has a value
    {T::Star},                        // start new game
    {T::Disk},                        // save game
    {T::Folder},                      // load game
    {T::Exit},                        // exit game
    {T::Globe},                       // set language
    {T::Hand, M::Minus},              // remove holding subject
    {T::FadeOut},                     // fade screen out
    {T::FadeIn},                      // fade screen in
    {T::Pointer},                     // change cursor
    {T::Bag, M::None, true},          // if subject is in inventory
    {T::Camera},                      // save last game screen
    {T::Disk, M::Picture},            // set slot sprite
    {T::BackArrow},                   // back to game
    {T::Snowflake},                   // freeze game
    {T::Sun},                         // unfreeze game
    {T::Heart},                       // set HP
    {T::Heart, M::None, true},        // if HP has a value
    {T::Play, M::None, true},         // if game in progress
    {T::Layers},                      // change depth
    {T::Note},                        // change music
    {T::Play, M::Cross},              // clear in progress game
    {T::Person, M::Picture},          // set character sprite
    {T::Person, M::Stop},             // stop character
}};

// Drawn at each size it is shown at, so that lists and tool buttons get sharp pictures.
QIcon IconOf(const Pictogram& pictogram) {
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(DrawPictogram(pictogram, size)));
    return icon;
}

}  // namespace

QIcon EventIcon(int number) {
    if (number < 0 || number >= static_cast<int>(kEventPictures.size())) return {};
    const P& pictogram = kEventPictures[number];
    return pictogram ? IconOf(*pictogram) : QIcon();
}

QIcon ActionIcon(int number) {
    if (number < 0 || number >= static_cast<int>(kActionPictures.size())) return {};
    return IconOf(kActionPictures[number]);
}

}  // namespace ondrel::editor
