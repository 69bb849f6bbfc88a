#include "export_texts.h"

#include "export_desktop.h"

namespace ondrel::tool {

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

std::string LauncherScript(const std::string& name) {
    const std::string quoted = ShellQuoted(name);
    return "#!/bin/sh\n"
           "# Plays the game from wherever this folder lies; arguments go on to the player.\n"
           "name=" +
           quoted +
           "\n"
           "here=$(dirname \"$(readlink -f \"$0\")\")\n"
           "data=${XDG_DATA_HOME:-$HOME/.local/share}\n" +
           LauncherDesktopOptions() +
           "if [ -z \"$SDL_SOUNDFONTS\" ] && [ -f \"$here/share/soundfont.sf2\" ]; then\n"
           "    SDL_SOUNDFONTS=$here/share/soundfont.sf2\n"
           "    export SDL_SOUNDFONTS\n"
           "fi\n"
           "exec \"$here/bin/engine\" --saves \"$data/$name\" \"$@\" \"$here/game.adg\"\n";
}

std::string PlayersReadme(const std::string& name, const std::string& title, bool hassoundfont) {
    std::string text =
        title +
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
        "The game brings the libraries it needs in lib/. It takes these from your system,\n"
        "as every Linux desktop has them: the C and C++ runtimes (glibc, libstdc++), X11 or\n"
        "Wayland, OpenGL, and the sound system (ALSA, PulseAudio or PipeWire, JACK).\n";
    if (hassoundfont)
        text += "\nThe music plays through the General MIDI sound font share/soundfont.sf2.\n";
    return text;
}

}  // namespace ondrel::tool
