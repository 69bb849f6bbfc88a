#pragma once

// The text files of a game bundle: the launcher script and the players' README.

#include <string>

namespace ondrel::tool {

// `text` in single quotes for a POSIX shell.
std::string ShellQuoted(const std::string& text);

// The script NAME: starts bin/engine on game.adg from wherever the folder lies, passing its
// arguments on, with the saves in $XDG_DATA_HOME/NAME and the libraries of lib/ first; on a
// system whose C library is older than `glibc` ("2.36") it says so instead.
// `NAME --install-desktop` puts the desktop entry into the user's menu and
// `NAME --uninstall-desktop` takes it out.
std::string LauncherScript(const std::string& name, const std::string& glibc);

// README.txt for players: how to play, and what the game takes from the system (the C library
// from version `glibc` on).
std::string PlayersReadme(const std::string& name, const std::string& title,
                          const std::string& glibc);

}  // namespace ondrel::tool
