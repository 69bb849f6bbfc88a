/*
 * Builds the "Add new action" palette from a fixed table of command groups. Each group becomes a
 * titled box holding one column of tool buttons. A button shows its hint as both text and tooltip,
 * and shows the icon found for its command word through FindCommand. Clicking it emits chosen with
 * that word. The boxes are stacked in a vertical layout inside a scroll area that scrolls only
 * vertically and is never narrower than the content plus its scroll bar.
 */
#include "script/script_palette.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "ondrel/vocabulary.h"
#include "script/script_icons.h"

namespace ondrel::editor {

namespace {

// One palette entry: the name shown on the button, which is also its tooltip, and the command word
// that the button emits and carries as its object name.
struct PaletteButton {
    const char* hint;
    const char* command;
};

// A titled box of entries; the palette shows groups and buttons in the order they are listed here.
struct PaletteGroup {
    const char* heading;
    std::vector<PaletteButton> buttons;
};

// The table is built once, on the first call, as a function-local static, so the char pointers it
// holds stay valid for the life of the program.
const std::vector<PaletteGroup>& Groups() {
    static const std::vector<PaletteGroup> groups = {
        {"Global",
         {{"Start new game", "newgame"},
          {"Save current game", "savegame"},
          {"Restore saved game", "loadgame"},
          {"Exit game", "exitgame"},
          {"Set language", "setlanguage"},
          {"Sleep", "sleep"},
          {"Play sound", "playsnd"},
          {"Fade screen out", "fadeout"},
          {"Fade screen in", "fadein"},
          {"Save last game screen", "savelastgs"},
          {"Set slot sprite", "setslotspr"},
          {"Back to game", "backtogame"},
          {"Freez game", "freezgame"},
          {"Unfreez game", "unfreezgame"},
          {"Set HP", "sethp"},
          {"If HP has a value", "ifhp"},
          {"If game in progress", "ifprogress"},
          {"Clear game in progress", "clearinprogress"}}},
        {"Objects",
         {{"Change depth", "changedepth"},
          {"Stop character", "stopchar"},
          {"Add new instance", "addobj"},
          {"Delete instance", "deleteobj"},
          {"Change instance", "changeobj"},
          {"Set instance as inactive", "setinactive"},
          {"Change sprite of instance", "changespr"},
          {"Play animation", "playanim"},
          {"Change position of instance", "changexy"},
          {"Send instance to a point", "walkto"},
          {"Change cursor", "changecur"},
          {"Set character sprite", "setcharspr"}}},
        {"Events", {{"Call event", "callevent"}, {"Delete event", "deleteevent"}}},
        {"Rooms",
         {{"Change room", "changeroom"},
          {"Change background of room", "changebg"},
          {"Change music", "changemusic"}}},
        {"Messages and dialogs",
         {{"Show message", "showhint"},
          {"Show dialog", "startdialog"},
          {"If dialog result is...", "ifdlgresult"}}},
        {"Inventory",
         {{"Remove holding subject", "delholdingsubj"},
          {"If there is subject in inventory", "ifinvsubj"}}},
        {"Code",
         {{"Add start of block", "begin"},
          {"Add end of block", "end"},
          {"Change custom variable", "changevar"},
          {"If custom variable has a value...", "ifvar"}}},
    };
    return groups;
}

}  // namespace

ScriptPalette::ScriptPalette(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    for (const auto& group : Groups()) {
        auto* box = new QGroupBox(group.heading);
        auto* grid = new QGridLayout(box);
        grid->setSpacing(0);
        int row = 0;
        for (const auto& button : group.buttons) {
            // A word missing from the vocabulary gives nullptr here. The button is still made, and
            // ActionIcon is asked for icon -1.
            const CommandInfo* info = FindCommand(button.command);
            auto* tool = new QToolButton;
            // With the command word as its object name, the button can be looked up by that word
            // through findChild.
            tool->setObjectName(button.command);
            tool->setToolTip(button.hint);
            // The name beside the picture: the author need not hover to find a command.
            tool->setText(button.hint);
            tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            tool->setIconSize(QSize(24, 24));
            tool->setIcon(ActionIcon(info ? info->icon : -1));
            tool->setAutoRaise(true);
            // Expanding horizontally makes every button fill the column, so the buttons in a box
            // line up at equal width.
            tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The lambda captures its own std::string copy, so each button emits its own word, not
            // the loop's last one.
            std::string command = button.command;
            connect(tool, &QToolButton::clicked, this, [this, command] { Q_EMIT chosen(command); });
            // One column: every name shows whole in the narrowest window.
            grid->addWidget(tool, row++, 0);
        }
        layout->addWidget(box);
    }
    // The stretch takes any spare height, so the boxes stay packed at the top when the palette is
    // taller than its content.
    layout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName("palette");
    scroll->setWidget(content);
    // A resizable content widget widens with the scroll area; with the horizontal bar off, the
    // content never scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // The names stay whole beside the vertical scroll bar.
    scroll->setMinimumWidth(content->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    // Zero margins let the scroll area fill the palette from edge to edge.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

}  // namespace ondrel::editor
