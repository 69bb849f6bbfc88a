/*
 * Builds one page of the script editor from its form: one widget per form control, in the form's
 * order. So controls_, the form's controls and the ControlValue vectors passed to Load and
 * returned by Values all share indexes. A control may name another as its source, such as a sprite
 * list whose folder comes from an object field; when the source changes, SourceChanged refills the
 * dependent lists. Load sets every widget with signals blocked and loading_ raised. After that,
 * each user change goes through Edited, which redraws the optional sprite or room preview and
 * emits edited.
 */
#include "script/script_page_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "dialogs/picture_image.h"
#include "dialogs/room_point_view.h"
#include "ondrel/vocabulary.h"
#include "project/tree_nodes.h"
#include "script/script_icons.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

using K = ControlKind;

// Turns stored text into shown text through ShownQ.
QString Q(const std::string& s) {
    return ShownQ(s);
}

// The kinds shown as a plain drop-down list, which Fill fills from the project or the package.
bool IsList(K kind) {
    switch (kind) {
        case K::Room:
        case K::RoomNoActual:
        case K::Sprite:
        case K::AnimationSprite:
        case K::RoomSprite:
        case K::Sound:
        case K::Path:
        case K::Cursor:
        case K::Music:
            return true;
        default:
            return false;
    }
}

// The kinds whose chosen file a sprite preview shows.
bool IsSprite(K kind) {
    return kind == K::Sprite || kind == K::AnimationSprite || kind == K::RoomSprite;
}

// Kinds that carry their label themselves.
bool LabelsItself(K kind) {
    // These are added as full rows; any other labelled kind gets its label in the form's left
    // column.
    return kind == K::Check || kind == K::CheckUnlessFalse || kind == K::CheckNumber ||
           kind == K::Radio || kind == K::CopyHint || kind == K::PickPoint || kind == K::Note;
}

// The file names directly inside a package folder ("objects\chest\").
std::vector<std::string> FilesIn(const Project& project, const std::string& folder,
                                 bool picturesetsonly) {
    // Keeps only names with nothing after the folder but a file name. For folder "objects\chest\",
    // the entry "objects\chest\walk.dxg" gives "walk.dxg", while a deeper entry with another
    // backslash is skipped, and so is the folder's own entry. With picturesetsonly, only ".dxg"
    // files are kept; with no package, the list is empty.
    std::vector<std::string> files;
    if (!project.package) return files;
    try {
        for (const auto& entry : project.package->EntryNames()) {
            if (!entry.starts_with(folder)) continue;
            std::string file = entry.substr(folder.size());
            if (file.empty() || file.find('\\') != std::string::npos) continue;
            if (picturesetsonly && !file.ends_with(".dxg")) continue;
            files.push_back(file);
        }
    } catch (const std::exception&) {
        // An unreadable package offers no files; the frame reports it when it is opened.
    }
    return files;
}

// The room's first background picture, or a black 640 x 480 area.
QImage RoomPicture(const Project& project, const troomrec& room) {
    // Only the first picture of the background set is used. A missing background, an empty set and
    // a load error all give the black area.
    QImage image;
    if (!room.background.empty() && project.package) {
        try {
            PictureSet set =
                project.package->LoadPictures("rooms\\" + room.name + "\\" + room.background);
            if (!set.items.empty()) image = DrawnPicture(set.items.front());
        } catch (const std::exception&) {
            // Drawn as a room without background.
        }
    }
    if (image.isNull()) {
        image = QImage(640, 480, QImage::Format_ARGB32);
        image.fill(Qt::black);
    }
    // Both cases end in ARGB32, the format that ShowPreview paints paths and markers on.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Enter on a page applies it: its own buttons never become the dialog's default.
QPushButton* PageButton(const QString& label) {
    auto* button = new QPushButton(label);
    button->setAutoDefault(false);
    return button;
}

// Small enough that the page column fits beside the events and actions in a 640-pixel window.
constexpr int kPreviewWidth = 240;
// Used as the minimum height of room previews and as the bounds an image is shrunk to.
constexpr int kPreviewHeight = 180;

}  // namespace

// Widgets are created once, here, from the form of this page number; Load only changes their
// contents, reading names and event lines from the editor's context.
ScriptPageView::ScriptPageView(int page, const ScriptPageContext& context, QWidget* parent)
    : QWidget(parent), page_(page), form_(FormOfPage(page)), context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i) {
        const PageControl& control = form_.controls[i];
        QWidget* widget = MakeControl(control, i);
        widget->setObjectName("control" + QString::number(i));
        controls_.push_back(widget);
        // A control with no label also spans the whole row.
        if (LabelsItself(control.kind) || control.label.empty())
            fields->addRow(widget);
        else
            fields->addRow(Q(control.label), widget);
    }
    // Only forms that name a preview get the box; ShowPreview checks preview_ and draws nothing
    // without it.
    if (form_.preview != PagePreview::None) {
        previewbox_ = new QGroupBox;
        previewbox_->setObjectName("previewbox");
        preview_ = new QLabel;
        preview_->setObjectName("preview");
        preview_->setAlignment(Qt::AlignCenter);
        // Room previews get 180 pixels of height, and other previews get 120.
        preview_->setMinimumSize(kPreviewWidth, form_.preview == PagePreview::RoomPaths ||
                                                        form_.preview == PagePreview::RoomPoint
                                                    ? kPreviewHeight
                                                    : 120);
        auto* box = new QVBoxLayout(previewbox_);
        box->addWidget(preview_);
        layout->addWidget(previewbox_);
    }
    layout->addStretch(1);
}

// Creates the widget for one control and wires its change signal. Fields that other controls may
// depend on call SourceChanged with their own index, and the rest call Edited.
QWidget* ScriptPageView::MakeControl(const PageControl& control, int index) {
    const QString label = Q(control.label);
    switch (control.kind) {
        case K::Object: {
            auto* box = new QComboBox;
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);  // Enter applies the page, adds no name
            box->lineEdit()->setMaxLength(static_cast<int>(kNameLen));
            connect(box, &QComboBox::currentTextChanged, this,
                    [this, index] { SourceChanged(index); });
            return box;
        }
        case K::Line: {
            auto* edit = new QLineEdit;
            // Lines on the Text slot allow kTextLen characters, and other lines allow kNameLen.
            edit->setMaxLength(static_cast<int>(control.slot == Slot::Text ? kTextLen : kNameLen));
            connect(edit, &QLineEdit::textEdited, this, &ScriptPageView::Edited);
            return edit;
        }
        case K::Number: {
            auto* spin = new QSpinBox;
            // The full int range, so Load never clamps a stored number.
            spin->setRange(INT_MIN, INT_MAX);
            connect(spin, &QSpinBox::valueChanged, this, &ScriptPageView::Edited);
            return spin;
        }
        case K::Check:
        case K::CheckUnlessFalse:
        case K::CheckNumber: {
            auto* check = new QCheckBox(label);
            connect(check, &QCheckBox::toggled, this, &ScriptPageView::Edited);
            return check;
        }
        case K::Radio: {
            auto* group = new QGroupBox(label);
            auto* buttons = new QButtonGroup(group);
            buttons->setObjectName("buttons");
            auto* grid = new QGridLayout(group);
            // More than four options go into two columns. With five options, option i sits at row
            // i / 2 and column i % 2, so the fifth ends alone at row 2. Each button's id is its
            // option index, which Load and Values use as the number.
            const int columns = control.options.size() > 4 ? 2 : 1;  // narrow windows
            for (int i = 0; i < static_cast<int>(control.options.size()); ++i) {
                auto* radio = new QRadioButton(Q(control.options[i].caption));
                buttons->addButton(radio, i);
                grid->addWidget(radio, i / columns, i % columns);
            }
            connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool on) {
                // idToggled fires for the button turned off as well; only the one turned on counts
                // as an edit.
                if (on) Edited();
            });
            return group;
        }
        case K::Choice: {
            auto* box = new QComboBox;
            for (const auto& option : control.options) box->addItem(Q(option.caption));
            // activated fires only on a user's choice, not when Load sets the index.
            connect(box, &QComboBox::activated, this, &ScriptPageView::Edited);
            return box;
        }
        case K::HintMemo:
        case K::OptionsMemo: {
            auto* memo = new QPlainTextEdit;
            memo->setFixedHeight(110);
            connect(memo, &QPlainTextEdit::textChanged, this, &ScriptPageView::Edited);
            return memo;
        }
        case K::EventRow: {
            auto* list = new QListWidget;
            list->setMaximumHeight(160);
            connect(list, &QListWidget::currentRowChanged, this, &ScriptPageView::Edited);
            return list;
        }
        case K::CopyHint: {
            auto* button = PageButton(label);
            // Copies the edited object's hint into the line edit named by the control's source.
            // Nothing happens while no object is being edited.
            connect(button, &QPushButton::clicked, this, [this, control] {
                const Project& project = *context_.project;
                if (context_.objectslot < 0) return;
                qobject_cast<QLineEdit*>(controls_.at(control.source))
                    ->setText(Q(project.objects.at(context_.objectslot).hint));
                Edited();
            });
            return button;
        }
        case K::PickPoint: {
            auto* button = PageButton(label);
            connect(button, &QPushButton::clicked, this, [this, control] {
                // The room comes from the source field by name, and without a known room the
                // status line asks for one. The current Num1 and Num2 numbers are the starting
                // point. The chosen point's x goes to every Num1 number field and its y to every
                // Num2 field.
                int room = FindSlot(context_.project->rooms, TextOf(control.source));
                if (room < 0) {
                    if (context_.status) context_.status("Choose a room first");
                    return;
                }
                std::optional<QPoint> point =
                    context_.pickpoint(room, QPoint(NumberOf(Slot::Num1), NumberOf(Slot::Num2)));
                if (!point) return;
                for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i) {
                    Slot slot = form_.controls[i].slot;
                    if (slot == Slot::Num1 || slot == Slot::Num2)
                        qobject_cast<QSpinBox*>(controls_[i])
                            ->setValue(slot == Slot::Num1 ? point->x() : point->y());
                }
                Edited();
            });
            return button;
        }
        case K::Note: {
            auto* note = new QLabel(label);
            note->setWordWrap(true);
            return note;
        }
        default: {
            auto* box = new QComboBox;  // one of the lists filled on loading
            // A list can itself be the source of another, so its changes go to SourceChanged.
            connect(box, &QComboBox::currentIndexChanged, this,
                    [this, index] { SourceChanged(index); });
            return box;
        }
    }
}

// Names by their bytes: a listed name as the list holds it, a typed text as the author left it.
std::string ScriptPageView::TextOf(int index) const {
    // If a combo box's shown text matches its current item, the item's stored bytes are returned,
    // so a name survives the round trip through shown text. Otherwise an editable box gives its
    // typed text through StoredText together with the text loaded for this control, and a fixed
    // list with nothing chosen gives an empty name.
    const std::string loaded =
        static_cast<std::size_t>(index) < loaded_.size() ? loaded_[index].text : std::string();
    if (auto* box = qobject_cast<QComboBox*>(controls_.at(index))) {
        const int current = box->currentIndex();
        if (current >= 0 && box->itemText(current) == box->currentText() &&
            box->itemData(current).isValid())
            return BytesOf(box->itemData(current));
        return box->isEditable() ? StoredText(box->currentText(), loaded) : std::string();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(controls_.at(index)))
        return StoredText(edit->text(), loaded);
    return {};
}

// The value of the first Number control on the given slot, or 0 when the form has none.
int ScriptPageView::NumberOf(Slot slot) const {
    for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i)
        if (form_.controls[i].slot == slot && form_.controls[i].kind == K::Number)
            return qobject_cast<QSpinBox*>(controls_[i])->value();
    return 0;
}

// The folder object of an object field: "<self>" stands for the edited object.
std::string ScriptPageView::FolderObject(int index) const {
    std::string name = TextOf(index);
    // Sprite and sound folders are named after the object, so the edited object's own name is
    // used.
    return name == words::kSelf ? context_.objectname : name;
}

// Rebuilds the items of the list control at index and then reselects keep. An editable box shows
// keep as its text even when no item matches, while a fixed list selects the matching item, or
// none.
void ScriptPageView::Fill(int index, const std::string& keep) {
    const PageControl& control = form_.controls[index];
    const Project& project = *context_.project;
    std::vector<std::string> items;
    switch (control.kind) {
        case K::Object: {
            for (const auto& object : project.objects.stored_slots())
                if (!object.name.empty()) items.push_back(object.name);
            // Objects are sorted in tree order, and words::kSelf is put first after sorting.
            std::sort(items.begin(), items.end(), TreeOrder);
            items.insert(items.begin(), std::string(words::kSelf));
            break;
        }
        case K::Room:
            items = context_.roomnames;
            break;
        case K::RoomNoActual:
            // Drops the first room name, words::kActual: {kActual, hall, cellar} gives {hall,
            // cellar}, and an empty list stays empty.
            items.assign(context_.roomnames.begin() + (context_.roomnames.empty() ? 0 : 1),
                         context_.roomnames.end());
            break;
        case K::Sprite:
        case K::AnimationSprite:
            items = FilesIn(project, "objects\\" + FolderObject(control.source) + "\\",
                            control.kind == K::AnimationSprite);
            break;
        case K::RoomSprite: {
            std::string room = TextOf(control.source);
            // An empty room name and the actual room have no fixed folder, so the list stays
            // empty.
            if (!room.empty() && room != words::kActual)
                items = FilesIn(project, "rooms\\" + room + "\\", true);
            break;
        }
        case K::Sound:
            try {
                for (const auto& wave :
                     project.package
                         ->LoadWaves("objects\\" + FolderObject(control.source) + "\\waves.dxw")
                         .items)
                    items.push_back(wave.name);
            } catch (const std::exception& e) {
                // When the sound list cannot be read, the list stays empty and the status line
                // gives the reason.
                if (context_.status) context_.status(Q(e.what()));
            }
            break;
        case K::Path: {
            int room = FindSlot(project.rooms, TextOf(control.source));
            if (room >= 0)
                for (const auto& path : project.rooms[room].paths)
                    if (!path.name.empty()) items.push_back(path.name);
            break;
        }
        case K::Cursor:
            for (const auto& cursor : project.cursors.stored_slots())
                if (!cursor.name.empty()) items.push_back(cursor.name);
            break;
        case K::Music:
            for (const auto& music : project.musics.stored_slots())
                if (!music.name.empty()) items.push_back(music.name);
            break;
        default:
            // Other kinds are not lists and are left untouched.
            return;
    }
    // Kinds that allow no choice get words::kNone as their first item.
    if (OffersNone(control.kind)) items.insert(items.begin(), std::string(words::kNone));
    auto* box = qobject_cast<QComboBox*>(controls_[index]);
    // Blocked so that clearing and refilling neither reach SourceChanged nor count as an edit.
    QSignalBlocker block(box);
    box->clear();
    // Each item carries its own bytes as data, which TextOf reads back.
    for (const auto& item : items) box->addItem(Q(item), BytesData(item));
    if (box->isEditable()) {
        box->setEditText(Q(keep));
    } else {
        auto found = std::find(items.begin(), items.end(), keep);
        box->setCurrentIndex(found == items.end() ? -1 : static_cast<int>(found - items.begin()));
    }
}

// Sets every widget from values, which needs an entry for each control, since at throws otherwise.
// The values are kept in loaded_ for TextOf and Values. Controls are set in index order, and list
// fills read their source's widget, so a source with a lower index is already loaded when its
// dependents are filled.
void ScriptPageView::Load(const std::vector<ControlValue>& values) {
    loading_ = true;
    loaded_ = values;
    for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i) {
        const PageControl& control = form_.controls[i];
        const ControlValue& v = values.at(i);
        QWidget* widget = controls_[i];
        // Blocks each widget's own signals; loading_ also covers signals from inner objects such
        // as the button group.
        QSignalBlocker block(widget);
        switch (control.kind) {
            case K::Object:
                Fill(i, v.text);
                break;
            case K::Line:
                qobject_cast<QLineEdit*>(widget)->setText(Q(v.text));
                break;
            case K::Number:
                qobject_cast<QSpinBox*>(widget)->setValue(v.number);
                break;
            case K::Check:
            case K::CheckUnlessFalse:
            case K::CheckNumber:
                qobject_cast<QCheckBox*>(widget)->setChecked(v.checked);
                break;
            case K::Radio: {
                auto* buttons = widget->findChild<QButtonGroup*>("buttons");
                QSignalBlocker blockbuttons(buttons);
                // An exclusive group refuses to uncheck its checked button, so exclusivity is
                // lifted while setting. A number that matches no id, such as -1, then leaves every
                // button unchecked.
                buttons->setExclusive(false);
                for (QAbstractButton* b : buttons->buttons())
                    b->setChecked(buttons->id(b) == v.number);
                buttons->setExclusive(true);
                break;
            }
            case K::Choice:
                qobject_cast<QComboBox*>(widget)->setCurrentIndex(v.number);
                break;
            case K::HintMemo:
            case K::OptionsMemo: {
                QStringList lines;
                for (const auto& line : v.lines) lines << Q(line);
                qobject_cast<QPlainTextEdit*>(widget)->setPlainText(lines.join('\n'));
                break;
            }
            case K::EventRow: {
                auto* list = qobject_cast<QListWidget*>(widget);
                list->clear();
                // The event list offers the object's own events only when there is no source or
                // the source names words::kSelf; for another object it stays empty. A stored row
                // past the list's end selects none.
                if (control.source < 0 || TextOf(control.source) == words::kSelf)
                    for (const auto& line : context_.eventlines)
                        list->addItem(new QListWidgetItem(EventIcon(line.icon), line.text));
                list->setCurrentRow(v.number < list->count() ? v.number : -1);
                break;
            }
            default:
                if (IsList(control.kind)) Fill(i, v.text);
                break;
        }
    }
    // The preview is drawn once for the loaded values, and loading_ is lowered only after that.
    ShowPreview();
    loading_ = false;
}

// Reads the widgets back into one value per control, in index order, filling only the field that
// the kind uses. A radio group with nothing checked gives -1, and so do a choice with no current
// item and an event list without a selection.
std::vector<ControlValue> ScriptPageView::Values() const {
    std::vector<ControlValue> values;
    for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i) {
        const PageControl& control = form_.controls[i];
        QWidget* widget = controls_[i];
        ControlValue v;
        switch (control.kind) {
            case K::Number:
                v.number = qobject_cast<QSpinBox*>(widget)->value();
                break;
            case K::Check:
            case K::CheckUnlessFalse:
            case K::CheckNumber:
                v.checked = qobject_cast<QCheckBox*>(widget)->isChecked();
                break;
            case K::Radio:
                v.number = widget->findChild<QButtonGroup*>("buttons")->checkedId();
                break;
            case K::Choice:
                v.number = qobject_cast<QComboBox*>(widget)->currentIndex();
                break;
            case K::HintMemo:
            case K::OptionsMemo: {
                // Each memo line is matched with the loaded line at the same index, so StoredText
                // sees what that line held before. Lines added past the old count get an empty
                // string.
                const std::vector<std::string> was = static_cast<std::size_t>(i) < loaded_.size()
                                                         ? loaded_[i].lines
                                                         : std::vector<std::string>{};
                for (const QString& line :
                     qobject_cast<QPlainTextEdit*>(widget)->toPlainText().split('\n')) {
                    const std::size_t n = v.lines.size();
                    v.lines.push_back(StoredText(line, n < was.size() ? was[n] : std::string()));
                }
                break;
            }
            case K::EventRow:
                v.number = qobject_cast<QListWidget*>(widget)->currentRow();
                break;
            default:
                // Object, line and list kinds give their text through TextOf; buttons and notes
                // give an empty text.
                v.text = TextOf(i);
                break;
        }
        values.push_back(std::move(v));
    }
    return values;
}

// Runs when the control at index changes. Every list whose source it is gets refilled, keeping its
// current text. Every event list whose source it is shows the object's events only while the
// source reads words::kSelf, keeping its row while that row still exists. It ends in Edited, so
// the change marks the page.
void ScriptPageView::SourceChanged(int index) {
    if (loading_) return;
    for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i) {
        const PageControl& control = form_.controls[i];
        if (control.source != index) continue;
        if (IsList(control.kind)) Fill(i, TextOf(i));
        if (control.kind == K::EventRow) {
            auto* list = qobject_cast<QListWidget*>(controls_[i]);
            QSignalBlocker block(list);
            int row = list->currentRow();
            list->clear();
            if (TextOf(index) == words::kSelf)
                for (const auto& line : context_.eventlines)
                    list->addItem(new QListWidgetItem(EventIcon(line.icon), line.text));
            list->setCurrentRow(row < list->count() ? row : -1);
        }
    }
    Edited();
}

// Redraws the preview and tells the editor, which then marks the page for storing; it does nothing
// during Load.
void ScriptPageView::Edited() {
    if (loading_) return;
    ShowPreview();
    Q_EMIT edited();
}

// Draws either a sprite or a room. For sprite previews, the last sprite-kind control gives the
// file and its source gives the folder: a room folder for RoomSprite, and the object's folder
// otherwise.
void ScriptPageView::ShowPreview() {
    if (!preview_) return;
    preview_->clear();
    const Project& project = *context_.project;
    QImage image;
    if (form_.preview == PagePreview::Sprite || form_.preview == PagePreview::MiddleSprite) {
        int index = -1;
        for (int i = 0; i < static_cast<int>(form_.controls.size()); ++i)
            if (IsSprite(form_.controls[i].kind)) index = i;
        const PageControl& control = form_.controls[index];
        std::string file = TextOf(index);
        previewbox_->setTitle(file.empty() ? "Select sprite" : Q(file));
        // With no file chosen, the box title asks for a sprite and nothing is drawn.
        if (file.empty()) return;
        std::string entry = control.kind == K::RoomSprite
                                ? "rooms\\" + TextOf(control.source) + "\\" + file
                                : "objects\\" + FolderObject(control.source) + "\\" + file;
        try {
            PictureSet set = project.package->LoadPictures(entry);
            if (!set.items.empty()) {
                std::size_t shown =
                    form_.preview == PagePreview::MiddleSprite ? set.items.size() / 2 : 0;
                image = DrawnPicture(set.items[shown]);
            }
        } catch (const std::exception& e) {
            // A load error is shown as text in place of the picture.
            preview_->setText(Q(e.what()));
            return;
        }
    } else {
        const bool paths = form_.preview == PagePreview::RoomPaths;
        // The room field is control 0 on a paths page and control 1 on a point page; on a paths
        // page, control 1 names the chosen path.
        int room = FindSlot(project.rooms, TextOf(paths ? 0 : 1));
        previewbox_->setTitle(room < 0 ? "Select room" : Q(project.rooms[room].name));
        if (room < 0) return;
        const troomrec& record = project.rooms[room];
        image = RoomPicture(project, record);
        QPainter painter(&image);
        if (paths) {
            const std::string chosen = TextOf(1);
            for (const auto& path : record.paths) {
                if (path.name.empty()) continue;
                // The chosen path is drawn in red and the others in white, 2 pixels wide.
                painter.setPen(QPen(path.name == chosen ? Qt::red : Qt::white, 2));
                painter.drawLine(path.startx, path.starty, path.endx, path.endy);
            }
        } else {
            // The marker's corner is put 10 pixels left of and above the point held in Num1 and
            // Num2.
            painter.drawImage(NumberOf(Slot::Num1) - 10, NumberOf(Slot::Num2) - 10,
                              RoomPointView::Marker());
        }
    }
    // The result is shrunk to fit 240 x 180 pixels.
    if (!image.isNull())
        preview_->setPixmap(QPixmap::fromImage(ShrinkToFit(image, kPreviewWidth, kPreviewHeight)));
}

}  // namespace ondrel::editor
