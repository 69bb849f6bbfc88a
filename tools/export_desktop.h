#pragma once

// The desktop entry of a game bundle, and the launcher's options that put it into the user's
// menu and take it out again. Values are escaped as desktop entries ask, so that a game or a
// folder named with quotes, dollar signs, percent signs or spaces starts as it is named.

#include <string>
#include <string_view>

namespace ondrel::tool {

// Whether `text` can stand in a desktop entry's Exec line: UTF-8 without control characters
// (a line break would end the line).
bool FitsDesktopEntry(std::string_view text);

// A string value: backslashes, tabs and line breaks escaped.
std::string DesktopString(std::string_view text);

// One argument of an Exec line: in double quotes, with the quote, backquote, dollar sign and
// backslash escaped inside them and percent signs doubled, then as a string value.
std::string DesktopExecArgument(std::string_view text);

// NAME.desktop: `title` (UTF-8) in the menu; Exec and Icon name the bundle's launcher and
// picture, and --install-desktop writes them as full paths. The launcher runs through sh: GLib
// looks for the program before it undoes the doubled percent signs, so a launcher in a folder
// such as "100%" would not be found.
std::string DesktopEntry(const std::string& name, const std::string& title, bool hasicon);

// The launcher's lines for `NAME --install-desktop` (NAME.desktop into the user's menu, with the
// folder's paths quoted as DesktopExecArgument and DesktopString quote them) and
// `NAME --uninstall-desktop` (that entry removed). They use the launcher's $name, $here and $data.
std::string LauncherDesktopOptions();

}  // namespace ondrel::tool
