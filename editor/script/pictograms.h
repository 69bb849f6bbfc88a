#pragma once

// Small pictures of things and marks, drawn in code, that the script editor's icons are made
// of: a thing (a box, a person, a door, ...) and a mark that says what happens to it.

#include <QColor>
#include <QImage>

namespace ondrel::editor {

enum class Thing {
    Box, Person, Door, Picture, Speaker, Note, Bubble, Dialog, Clock, Disk, Folder, Exit, Globe,
    FadeOut, FadeIn, Camera, BackArrow, Snowflake, Sun, Heart, Play, Star, Layers, Pointer, Bolt,
    OpenBrace, CloseBrace, Jar, Film, Footprints, Bag, Hand, Gear, Key,
};

enum class Mark {
    None, Plus, Minus, Cross, Change, Move, Ban, Stop, Picture, Rays, One, Two, Three,
};

struct Pictogram {
    Thing thing;
    Mark mark = Mark::None;
    bool condition = false;  // drawn inside a decision diamond: "If ..."
};

// The pictogram on a transparent square of `size` pixels.
QImage DrawPictogram(const Pictogram& pictogram, int size);

}  // namespace ondrel::editor
