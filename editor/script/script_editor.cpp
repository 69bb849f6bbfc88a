/*
 * Runs the modal dialog that edits one object's events and their actions on a working copy,
 * workevents_, and writes that copy back only on OK. The event list shows rows that eventmap_ maps
 * to event slots, the action list shows the selected event's actions, and the stacked page shows
 * either the form for the selected action or the palette for adding one. Before any change of
 * selection and before any list edit, StorePage moves the shown page's values into the working
 * copy, and Refresh then rebuilds both lists from it. The refreshing_ flag keeps row changes made
 * in code from re-entering OnEventRow and OnActionRow.
 */
#include "script/script_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/record_ref.h"
#include "dialogs/editor_dialogs.h"
#include "ondrel/vocabulary.h"
#include "project/script_pages.h"
#include "script/script_icons.h"
#include "script/script_palette.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

// Turns stored text into shown text through ShownQ; every name and caption put on screen here goes
// through it.
QString Q(const std::string& s) {
    return ShownQ(s);
}

// The event tool buttons: hint and event word, in the order of the tool bar.
constexpr const char* kEventButtons[][2] = {
    {"On mouse enter", "onmouseenter"},
    {"On mouse leave", "onmouseleave"},
    {"Custom event 1", "custom1"},
    {"Custom event 2", "custom2"},
    {"Custom event 3", "custom3"},
    {"On key down", "onkey"},
    {"On timer", "ontimer"},
    {"On room enter", "onroomenter"},
    {"On click", "onclick"},
    {"On use with", "onusewith"},
    {"Transmute", "transmute"},
};

constexpr int kEventButtonColumns = 4;
// Put in front of the page box's title.
constexpr const char* kPageIndent = "      ";

// Adds a push button that never becomes the default on focus, so Enter keeps reaching the Apply
// button, which is set as the default below.
QPushButton* Button(const QString& text, QLayout* layout) {
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

}  // namespace

// Builds the three columns once, and Edit fills them for each object. The context given to every
// page lets a page pick a room point through the destination dialog and write to this dialog's
// status line.
ScriptEditor::ScriptEditor(ProjectDocument& document, EditorDialogs& dialogs, QWidget* parent)
    : QDialog(parent), document_(document), dialogs_(dialogs) {
    setWindowTitle("Script editor");
    context_.project = &document_.project();
    context_.pickpoint = [this](int room, QPoint point) -> std::optional<QPoint> {
        return dialogs_.destination->Pick(room, point);
    };
    context_.status = [this](const QString& text) { SetStatus(text); };

    // Events.
    auto* eventbox = new QGroupBox("Events");
    auto* eventlayout = new QVBoxLayout(eventbox);
    auto* tools = new QGridLayout;
    int column = 0;
    // Eleven buttons in four columns: button i goes to row i / 4 and column i % 4, so the last,
    // Transmute (i = 10), lands at row 2, column 2. The icon comes from FindEventWord's entry
    // without a check, so each word in the table has to be a known event word.
    for (const auto& [hint, word] : kEventButtons) {
        auto* tool = new QToolButton;
        tool->setIcon(EventIcon(FindEventWord(word)->icon));
        tool->setToolTip(hint);
        tool->setAutoRaise(true);
        std::string w = word;
        connect(tool, &QToolButton::clicked, this, [this, w] { AddEventOf(w); });
        tools->addWidget(tool, column / kEventButtonColumns, column % kEventButtonColumns);
        ++column;
    }
    // An empty stretching column after the four keeps the buttons packed to the left.
    tools->setColumnStretch(kEventButtonColumns, 1);
    eventlayout->addLayout(tools);
    events_ = new QListWidget;
    events_->setObjectName("events");
    eventlayout->addWidget(events_);
    // One above the other, so that the column stays narrow.
    auto* eventbuttons = new QVBoxLayout;
    connect(Button("Delete event", eventbuttons), &QPushButton::clicked, this,
            &ScriptEditor::DeleteEvent);
    connect(Button("Change event", eventbuttons), &QPushButton::clicked, this, [this] {
        QMessageBox::information(this, windowTitle(), "Not availabled in this beta");
    });
    QPushButton* edit = Button("Edit", eventbuttons);
    edit->setToolTip("Change event parameters");
    connect(edit, &QPushButton::clicked, this, &ScriptEditor::EditEventParameters);
    eventlayout->addLayout(eventbuttons);

    // Actions.
    auto* actionbox = new QGroupBox("Actions");
    auto* actionlayout = new QVBoxLayout(actionbox);
    actions_ = new QListWidget;
    actions_->setObjectName("actions");
    actionlayout->addWidget(actions_);
    // One above the other, so that the page beside them keeps its width.
    auto* actionbuttons = new QVBoxLayout;
    QPushButton* add = Button("Add new action", actionbuttons);
    QPushButton* remove = Button("Delete action", actionbuttons);
    QPushButton* up = Button("Move action up", actionbuttons);
    QPushButton* down = Button("Move action down", actionbuttons);
    actionlayout->addLayout(actionbuttons);
    connect(add, &QPushButton::clicked, this, &ScriptEditor::ShowPalette);
    connect(up, &QPushButton::clicked, this, [this] { MoveAction(true); });
    connect(down, &QPushButton::clicked, this, [this] { MoveAction(false); });
    connect(remove, &QPushButton::clicked, this, &ScriptEditor::DeleteAction);

    // Pages.
    pagebox_ = new QGroupBox;
    pagebox_->setObjectName("page");
    auto* pagelayout = new QVBoxLayout(pagebox_);
    pageicon_ = new QLabel;
    pagelayout->addWidget(pageicon_);
    stack_ = new QStackedWidget;
    stack_->setObjectName("pages");
    // One stacked widget per page number, so the stack index and the page number agree; pages_
    // gets a null at the palette's index to keep that same numbering.
    for (int page = 0; page < kPageCount; ++page) {
        if (page == kPalettePage) {
            auto* palette = new ScriptPalette;
            // Choosing a command in the palette adds it to the selected event.
            connect(palette, &ScriptPalette::chosen, this, &ScriptEditor::AddAction);
            stack_->addWidget(palette);
            pages_.push_back(nullptr);
            continue;
        }
        auto* view = new ScriptPageView(page, context_);
        // Any edit on a page marks it, so that StorePage(false) writes it back.
        connect(view, &ScriptPageView::edited, this, [this] { pagedirty_ = true; });
        stack_->addWidget(view);
        pages_.push_back(view);
    }
    pagelayout->addWidget(stack_, 1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(eventbox, 2);
    columns->addWidget(actionbox, 3);
    // The three columns share the width in the ratio 2 : 3 : 4.
    columns->addWidget(pagebox_, 4);

    status_ = new QLabel;
    status_->setObjectName("status");
    // A long message is cut rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    QPushButton* apply = Button("Apply", bottom);
    apply->setDefault(true);  // Enter in a page's field stores the page
    QPushButton* ok = Button("OK", bottom);
    QPushButton* cancel = Button("Cancel", bottom);
    // Apply stores the page even when no edit was seen.
    connect(apply, &QPushButton::clicked, this, [this] { StorePage(true); });
    connect(ok, &QPushButton::clicked, this, &ScriptEditor::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    resize(1180, 680);

    // Row changes store the page first and then redraw; see OnEventRow and OnActionRow.
    connect(events_, &QListWidget::currentRowChanged, this, &ScriptEditor::OnEventRow);
    connect(actions_, &QListWidget::currentRowChanged, this, &ScriptEditor::OnActionRow);
    // A click on the selected row leaves the palette for its page again.
    connect(actions_, &QListWidget::itemClicked, this, &ScriptEditor::OnActionRow);
}

// Rejects a slot that is out of range or has no name, without showing the dialog. Otherwise it
// copies the object's events into the working copy, so Cancel discards every change. It also
// builds the room names for the pages with words::kActual first; RoomNoActual lists rely on that
// first place when they drop it.
int ScriptEditor::Edit(int slot) {
    const Project& project = document_.project();
    if (slot < 0 || slot >= static_cast<int>(project.objects.size()) ||
        project.objects[slot].name.empty())
        return QDialog::Rejected;  // no object there: nothing to edit
    const tobjrec& object = project.objects[slot];
    slot_ = slot;
    workevents_ = object.events;
    eventmap_ = BuildEventMap(workevents_);
    context_.objectslot = slot;
    context_.objectname = object.name;
    context_.roomnames = {std::string(words::kActual)};
    for (const auto& room : project.rooms.stored_slots())
        if (!room.name.empty()) context_.roomnames.push_back(room.name);
    // No page is tied to an action until Refresh selects one.
    pageslot_ = pageposition_ = -1;
    pagedirty_ = false;
    status_->clear();
    // The lists are cleared with refreshing_ set, because clearing changes the current row and
    // would otherwise store a page that belongs to the previous object.
    refreshing_ = true;
    events_->clear();
    actions_->clear();
    refreshing_ = false;
    Refresh();
    return exec();
}

// Maps the event list's current row through eventmap_ to its event slot. Returns null when no row
// is selected or the row lies past the map. The pointer goes into the working copy, and callers
// may edit through it.
teventrec* ScriptEditor::SelectedEvent() {
    int row = events_->currentRow();
    if (row < 0 || row >= RowCount(eventmap_)) return nullptr;
    return &workevents_.Edit(eventmap_[row]);
}

// Rebuilds both lists from the working copy and keeps the current rows where they still exist: row
// 3 stays 3, but falls back to 0 once only two events are left. It also refills
// context_.eventlines, which the pages' EventRow controls list.
void ScriptEditor::Refresh() {
    refreshing_ = true;
    int eventrow = events_->currentRow();
    int actionrow = actions_->currentRow();
    events_->clear();
    context_.eventlines.clear();
    const int rows = RowCount(eventmap_);
    for (int row = 0; row < rows; ++row) {
        const teventrec& event = workevents_[eventmap_[row]];
        const EventWord* word = FindEventWord(event.event);
        // An event without list text is shown by its raw word, and an unknown word gets icon -1,
        // which EventIcon turns into an empty icon.
        ScriptPageContext::EventLine line{Q(EventListText(event).value_or(event.event)),
                                          word ? word->icon : -1};
        events_->addItem(new QListWidgetItem(EventIcon(line.icon), line.text));
        context_.eventlines.push_back(line);
    }
    if (rows > 0) events_->setCurrentRow(eventrow >= 0 && eventrow < rows ? eventrow : 0);

    actions_->clear();
    if (const teventrec* event = SelectedEvent()) {
        for (int position : ActionRows(*event)) {
            const tactionrec& action = event->actions[position];
            // Each listed action has to name a catalogued command, since the results of
            // FindCommand and ActionListText are used without a check.
            actions_->addItem(new QListWidgetItem(ActionIcon(FindCommand(action.command)->icon),
                                                  Q(*ActionListText(action))));
        }
    }
    const int actionrows = actions_->count();
    if (actionrows > 0)
        actions_->setCurrentRow(actionrow >= 0 && actionrow < actionrows ? actionrow : 0);
    // Cleared before ShowSelectedAction, which loads the page for the row chosen above.
    refreshing_ = false;
    ShowSelectedAction();
}

// Ties the page to the selected action: pageslot_ becomes the event slot, and pageposition_ the
// action's index in the event's actions, taken from ActionRows at the list row. With no action
// selected, both stay -1 and PageOfCommand gets an empty command.
void ScriptEditor::ShowSelectedAction() {
    pageslot_ = pageposition_ = -1;
    std::optional<std::string> command;
    const teventrec* event = SelectedEvent();
    const int row = actions_->currentRow();
    if (event && row >= 0) {
        pageslot_ = eventmap_[events_->currentRow()];
        pageposition_ = ActionRows(*event).at(row);
        command = event->actions[pageposition_].command;
    }
    const int page = PageOfCommand(command);
    ShowPage(page);
    // The palette page has no view to load, and with no action tied the page's widgets are left as
    // they were.
    if (pageposition_ >= 0 && pages_[page])
        pages_[page]->Load(
            LoadPage(page, workevents_[pageslot_].actions[pageposition_], eventmap_));
    // A fresh load counts as unchanged.
    pagedirty_ = false;
}

// Switches the stack and titles the box with the page caption. The 16-pixel icon is the command's,
// and it is cleared when the form names no command.
void ScriptEditor::ShowPage(int number) {
    const PageForm& form = FormOfPage(number);
    stack_->setCurrentIndex(number);
    pagebox_->setTitle(kPageIndent + Q(form.caption));
    const CommandInfo* info = form.command.empty() ? nullptr : FindCommand(form.command);
    pageicon_->setPixmap(info ? ActionIcon(info->icon).pixmap(16, 16) : QPixmap());
}

// A new event row: store the old action's page, then rebuild the action list for the new event.
void ScriptEditor::OnEventRow() {
    if (refreshing_) return;
    StorePage(false);
    Refresh();
}

// Only the page changes; the lists stay as they are, since the event is the same.
void ScriptEditor::OnActionRow() {
    if (refreshing_) return;
    StorePage(false);
    ShowSelectedAction();
}

// Writes the shown page's values into the working action. It does nothing on the palette or when
// no action is tied to the page, and with always false it writes only after an edit.
// editor::StorePage gets the old action and eventmap_. When it yields no record, the working
// action stays as it was; otherwise the action is replaced and the lists are redrawn so that the
// action's list text follows.
void ScriptEditor::StorePage(bool always) {
    if (pageposition_ < 0 || stack_->currentIndex() == kPalettePage) return;
    if (!always && !pagedirty_) return;
    const int page = stack_->currentIndex();
    if (!pages_[page]) return;
    tactionrec& action = workevents_.Edit(pageslot_).actions.Edit(pageposition_);
    std::optional<tactionrec> stored =
        editor::StorePage(page, pages_[page]->Values(), action, eventmap_);
    // Cleared even when nothing was stored, so the same edit is not tried again on the next row
    // change.
    pagedirty_ = false;
    if (!stored) return;
    action = *stored;
    Refresh();
}

// Asks for the parameters that the event word needs, then adds the event. Nothing is added when no
// event slot is free, when a picker is cancelled, or when the timer interval is out of range.
void ScriptEditor::AddEventOf(const std::string& word) {
    StorePage(false);
    if (!HighestFreeSlot(workevents_)) {
        QMessageBox::warning(this, "Error : No space for new event",
                             "You have propably used all 10 event slots.\n"
                             "Place event into another object and call it using Call event action");
        return;
    }
    teventrec event = NewEvent(word);
    // onusewith needs one subject and transmute needs two. Cancelling either picker adds nothing,
    // and in every case the picker's title is set back before returning.
    if (word == "onusewith" || word == "transmute") {
        ObjectPicker* picker = dialogs_.picker;
        picker->setWindowTitle("Choose subject");
        std::optional<std::string> first = picker->Choose();
        std::optional<std::string> second;
        if (first && word == "transmute") {
            picker->setWindowTitle("Choose destination subject");
            second = picker->Choose();
        }
        picker->setWindowTitle("Add object");
        if (!first || (word == "transmute" && !second)) return;
        event.str1 = *first;
        if (second) event.str2 = *second;
    } else if (word == "ontimer") {
        // The interval dialog starts at 1000 for a new timer.
        dialogs_.interval->setInterval(1000);
        dialogs_.interval->exec();
        if (!IsTimerInterval(dialogs_.interval->interval())) {
            SetStatus(QString("No timer added: ") + kTimerIntervalRange);
            return;
        }
        event.num1 = 0;
        event.num2 = Low16(dialogs_.interval->interval());
    } else if (word == "onkey") {
        // The key dialog starts at 0, and its result is stored without looking at how the dialog
        // was closed.
        dialogs_.button->setButton(0);
        dialogs_.button->exec();
        event.num1 = Low16(dialogs_.button->button());
    }
    // AddEvent returns the list row of the new event, or nothing when it could not place the
    // event.
    std::optional<int> row = AddEvent(workevents_, eventmap_, std::move(event));
    if (!row) return;
    // Refresh sets refreshing_ back to false at its end, so the flag is raised again before the
    // row is moved. The first Refresh puts the new event into the list, and the second shows its
    // actions and page.
    refreshing_ = true;
    Refresh();
    refreshing_ = true;
    events_->setCurrentRow(*row);
    refreshing_ = false;
    Refresh();
}

// After a confirmed delete, the last event row is selected, or no row when none are left (RowCount
// - 1 gives -1).
void ScriptEditor::DeleteEvent() {
    StorePage(false);
    const int row = events_->currentRow();
    if (row < 0 || row >= RowCount(eventmap_)) return;
    if (QMessageBox::question(this, windowTitle(), "Remove event with all actions ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    DeleteEventRow(workevents_, eventmap_, row);
    refreshing_ = true;
    events_->setCurrentRow(RowCount(eventmap_) - 1);
    refreshing_ = false;
    Refresh();
}

// Only timer events have parameters here, so for any other event the button does nothing. The
// interval dialog starts at the stored interval.
void ScriptEditor::EditEventParameters() {
    StorePage(false);
    teventrec* event = SelectedEvent();
    if (!event || event->event != "ontimer") return;
    dialogs_.interval->setInterval(event->num2);
    dialogs_.interval->exec();
    if (!IsTimerInterval(dialogs_.interval->interval())) {
        SetStatus(QString("Interval not changed: ") + kTimerIntervalRange);
        return;
    }
    event->num2 = Low16(dialogs_.interval->interval());
    Refresh();
}

// The page is stored first because untying it here means a later StorePage can no longer reach the
// action.
void ScriptEditor::ShowPalette() {
    StorePage(false);
    pageslot_ = pageposition_ = -1;
    ShowPage(kPalettePage);
}

// Fills the next free action position of the selected event with the command's default record. It
// is reached from the palette, which ShowPalette shows only after storing the page, so no page is
// stored here.
void ScriptEditor::AddAction(const std::string& command) {
    teventrec* event = SelectedEvent();
    if (!event) {
        SetStatus("No action added: choose or add an event first");
        return;
    }
    std::optional<int> position = NextActionPosition(*event);
    if (!position) {
        SetStatus("No action added: an event holds at most 20 actions");
        return;
    }
    event->actions.Edit(*position) = FindCommand(command)->defaults;
    SetStatus({});
    refreshing_ = true;
    Refresh();
    refreshing_ = true;
    // The new action is taken to be the last row of the list, and its page is shown for editing.
    actions_->setCurrentRow(actions_->count() - 1);
    refreshing_ = false;
    ShowSelectedAction();
}

// MoveActionRow returns the row the action lands on. Selecting that row silently before Refresh
// makes Refresh keep it.
void ScriptEditor::MoveAction(bool up) {
    StorePage(false);
    teventrec* event = SelectedEvent();
    const int row = actions_->currentRow();
    if (!event || row < 0) return;
    const int moved = MoveActionRow(*event, row, up);
    refreshing_ = true;
    actions_->setCurrentRow(moved);
    refreshing_ = false;
    Refresh();
}

// After the delete, the last remaining action row is selected and its page loaded, or no row when
// the event has no actions left.
void ScriptEditor::DeleteAction() {
    StorePage(false);
    teventrec* event = SelectedEvent();
    const int row = actions_->currentRow();
    if (!event || row < 0) return;
    DeleteActionRow(*event, row);
    refreshing_ = true;
    Refresh();
    refreshing_ = true;
    actions_->setCurrentRow(actions_->count() - 1);
    refreshing_ = false;
    ShowSelectedAction();
}

// Stores the page, then writes a copy of the object with the working events back as one undoable
// record named after the object. When SetRecord throws, its message is shown and the dialog stays
// open, so the working copy is kept.
void ScriptEditor::Ok() {
    StorePage(false);
    Project& project = document_.project();
    tobjrec object = project.objects.at(slot_);
    object.events = workevents_;
    try {
        document_.SetRecord(ObjectRef(slot_), object, "Script of " + Q(object.name));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return;
    }
    accept();
}

void ScriptEditor::SetStatus(const QString& text) {
    status_->setText(text);
}

}  // namespace ondrel::editor
