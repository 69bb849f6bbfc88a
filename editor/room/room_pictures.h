#pragma once

// The pictures a room is drawn with, read from the package (and "nosprite.dxg" from the
// program folder), each the first image of its picture set.

#include <QImage>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

// The first image of the set stored as `entry`, keyed out with its own colour, or with black
// when `blackkey`. A null image when the set is missing, empty or unreadable.
QImage FirstPicture(const Project& project, const std::string& entry, bool blackkey = false);

// The placeholder for objects without a sprite: the first image of "nosprite.dxg" beside the
// program, or an empty 32 x 32 picture when that file is missing or unreadable.
QImage NoSpritePicture(const std::string& programfolder);

// What an object placed in a room shows: its sprite's first image, or the placeholder.
QImage ObjectPicture(const Project& project, const tobjrec& object,
                     const std::string& programfolder);

}  // namespace ondrel::editor
