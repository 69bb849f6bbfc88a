/*
 * Builds the two text files of a game bundle as strings: a POSIX shell launcher and the players'
 * README. ShellQuoted makes the game's name safe to assign in the script. LauncherScript joins
 * that quoted name, the desktop options from LauncherDesktopOptions and a minimum glibc version
 * into a fixed script. The script checks the system's C library, puts lib/ first on
 * LD_LIBRARY_PATH and execs bin/engine. PlayersReadme repeats the same name and glibc version in
 * prose, so the two texts agree only when both are given the same values.
 */
#include "export_texts.h"

#include "export_desktop.h"

namespace ondrel::tool {

// A single quote cannot stand inside single quotes, so each one closes the quote, adds an escaped
// quote and opens a new one: it's becomes 'it'\''s'. Every other byte, including $ and backslash,
// stays literal.
std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// `glibc` goes into the script unquoted as need=..., so it must be a plain dotted version such as
// "2.36". The awk test compares only the first two parts, major then minor: with have 2.35 and
// need 2.36, 2 > 2 fails and 35 >= 36 fails, so the script reports the mismatch and exits 1.
std::string LauncherScript(const std::string& name, const std::string& glibc) {
    const std::string quoted = ShellQuoted(name);
    // $here is resolved through readlink -f, so a symlink to the launcher still finds bin/ and
    // lib/. The player's own arguments come before game.adg, which is always passed last.
    return "#!/bin/sh\n"
           "# Plays the game from wherever this folder lies; arguments go on to the player.\n"
           "name=" +
           quoted +
           "\n"
           "here=$(dirname \"$(readlink -f \"$0\")\")\n"
           "data=${XDG_DATA_HOME:-$HOME/.local/share}\n" +
           LauncherDesktopOptions() +
           "# The libraries in lib/ need this C library or a newer one; an older one would stop\n"
           "# them with a loader error that tells a player nothing.\n"
           "need=" + glibc + "\n"
           "have=$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p')\n"
           "if ! awk -v have=\"$have\" -v need=\"$need\" 'BEGIN { split(have, h, \".\"); "
           "split(need, n, \".\");\n"
           "        exit !(h[1] > n[1] || (h[1] == n[1] && h[2] >= n[2])) }'; then\n"
           "    message=\"This game needs a Linux with glibc $need or newer${have:+ (this one has "
           "$have)}.\"\n"
           "    echo \"$message\" >&2\n"
           "    # Started from the desktop's menu, nobody reads standard error.\n"
           "    [ -t 2 ] || zenity --error --text=\"$message\" 2>/dev/null || xmessage \"$message\" "
           "2>/dev/null\n"
           "    exit 1\n"
           "fi\n"
           "# lib/ first, also for the libraries that name a folder of the system's for their own.\n"
           "LD_LIBRARY_PATH=$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}\n"
           "export LD_LIBRARY_PATH\n"
           "exec \"$here/bin/engine\" --saves \"$data/$name\" \"$@\" \"$here/game.adg\"\n";
}

// `name` appears in every ./NAME command and in the saves path. `glibc` should be the value given
// to LauncherScript, because this text promises that the launcher reports an older glibc.
std::string PlayersReadme(const std::string& name, const std::string& title,
                          const std::string& glibc) {
    return title +
           "\n\n"
           "To play, run ./" +
           name +
           " in this folder (or double-click it). The folder can lie\n"
           "anywhere, also on a read-only disk: saved games go to ~/.local/share/" +
           name +
           "/\n"
           "($XDG_DATA_HOME/" +
           name +
           "/ when XDG_DATA_HOME is set).\n\n"
           "./" +
           name +
           " --install-desktop adds the game to your desktop's menu; run it again\n"
           "after moving the folder. ./" +
           name +
           " --uninstall-desktop takes it out again.\n\n"
           "F4 switches between full screen and a window, which you can size as you like.\n\n"
           "The game brings what it needs: its libraries in lib/ (those of the sound servers\n"
           "and of Wayland among them), and in share/fonts/ the DejaVu faces its text is shown\n"
           "in where your system lacks the faces the game names. It takes only this base from\n"
           "your system, which every Linux desktop has:\n"
           "  - the C library, glibc " +
           glibc +
           " or newer (./" + name +
           " says so when yours is older),\n"
           "  - the C++ runtime (libstdc++, libgcc_s),\n"
           "  - the X11 client libraries (libX11, libxcb, libXext, libXau, libXdmcp),\n"
           "  - OpenGL and EGL with your graphics drivers.\n\n"
           "licenses/ holds the copyright and licence of everything in lib/ and of the fonts;\n"
           "licenses/index.txt says which file is whose.\n";
}

}  // namespace ondrel::tool
