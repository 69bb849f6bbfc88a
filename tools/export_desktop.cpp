/*
 * Builds the text of a bundle's .desktop file and the shell lines the launcher uses to install and
 * remove it. DesktopString applies the string escapes. DesktopExecArgument quotes an argument for
 * the Exec line and then runs the whole quoted text through DesktopString, so both layers of
 * escaping hold. LauncherDesktopOptions returns a shell fragment whose awk functions repeat those
 * two routines, rewriting Exec and Icon with the folder's full path at install time.
 */
#include "export_desktop.h"

#include <algorithm>

#include "ondrel/utf8.h"

namespace ondrel::tool {

bool FitsDesktopEntry(std::string_view text) {
    // Refuses non-UTF-8 text and any byte below 0x20 or equal to 0x7f. For example, "a\tb" fails.
    return IsUtf8(text) && std::none_of(text.begin(), text.end(),
                                        [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string DesktopString(std::string_view text) {
    std::string out;
    // Each character is handled once, so an escape is never escaped again.
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string DesktopExecArgument(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    // Worked example: for a"b the quoting gives "a\"b", and DesktopString then doubles the
    // backslash, giving "a\\"b".
    return DesktopString(quoted + "\"");
}

std::string DesktopEntry(const std::string& name, const std::string& title, bool hasicon) {
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        DesktopString(title) +
        "\n"
        "Comment=A point-and-click adventure\n"
        "Exec=sh " +
        DesktopExecArgument(name) + "\n";
    if (hasicon) entry += "Icon=" + DesktopString(name) + "\n";
    entry +=
        "Terminal=false\n"
        "Categories=Game;AdventureGame;\n";
    return entry;
}

// The awk functions do what DesktopString and DesktopExecArgument do: the folder's path is known
// only where the bundle lies. A path with a control character is refused first.
std::string LauncherDesktopOptions() {
    // The fragment removes the user's entry only if it exists, and complains otherwise. On
    // install, awk copies the bundle's NAME.desktop with new Exec and Icon lines into $entry.new.
    // mv -fT then replaces the old entry only after awk has succeeded.
    return R"sh(case $1 in
--install-desktop|--uninstall-desktop)
    entry=$data/applications/$name.desktop
    if [ "$1" = --uninstall-desktop ]; then
        if [ -f "$entry" ]; then
            rm -f "$entry" && echo "Removed $entry"
        else
            echo "$name: there is no menu entry $entry to remove" >&2
        fi
        exit
    fi
    case $here in
    *[[:cntrl:]]*)
        echo "$name: a desktop entry cannot name a folder whose path holds a line break or" \
             "another control character; move the game to another folder" >&2
        exit 1 ;;
    esac
    mkdir -p "$data/applications" || exit 1
    HERE=$here NAME=$name awk '
        function str(s,   out, i, c) {
            out = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                out = out (c == "\\" ? "\\\\" : c)
            }
            return out
        }
        function arg(s,   out, i, c) {
            out = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "\"" || c == "`" || c == "$" || c == "\\") out = out "\\"
                else if (c == "%") out = out "%"
                out = out c
            }
            return str("\"" out "\"")
        }
        /^Exec=/ { print "Exec=sh " arg(ENVIRON["HERE"] "/" ENVIRON["NAME"]); next }
        /^Icon=/ { print "Icon=" str(ENVIRON["HERE"] "/" ENVIRON["NAME"] ".png"); next }
        { print }' "$here/$name.desktop" > "$entry.new" && mv -fT "$entry.new" "$entry" &&
        echo "Added $entry"
    exit ;;
esac
)sh";
}

}  // namespace ondrel::tool
