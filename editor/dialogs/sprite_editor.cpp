/*
 * Edits one picture set on a working copy: Edit loads the set, decodes each item into pictures_
 * and fills the list, then every action changes set_, pictures_ and the list row for row together,
 * and ShowSelected redraws the swatch, flag, size and preview from the current row. Store compares
 * the copy with what is stored and pushes it as one command only when it differs. The three
 * containers must keep the same length and order.
 */
#include "dialogs/sprite_editor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/put_entry_command.h"
#include "dialogs/picture_image.h"
#include "dialogs/picture_transparency.h"
#include "project/naming.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

QString EntryFilePart(const std::string& entry) {
    // The part after the last backslash titles the window: a\b\hero gives hero, and an entry
    // without a backslash is used whole.
    std::size_t cut = entry.rfind('\\');
    return ShownQ(cut == std::string::npos ? entry : entry.substr(cut + 1));
}

QString ImageFileFilter() {
    QStringList patterns;
    // With readers for png and bmp the filter reads "Pictures (*.png *.bmp);;All files (*)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    return "Pictures (" + patterns.join(' ') + ");;All files (*)";
}

}  // namespace

SpriteEditor::SpriteEditor(ProjectDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    auto* images = new QGroupBox("Images");
    auto* tools = new QToolBar;
    QStyle* style = this->style();
    QAction* add =
        tools->addAction(style->standardIcon(QStyle::SP_FileDialogNewFolder), "Add image");
    QAction* remove = tools->addAction(style->standardIcon(QStyle::SP_TrashIcon), "Delete image");
    tools->addSeparator();
    QAction* up = tools->addAction(style->standardIcon(QStyle::SP_ArrowUp), "Move up");
    QAction* down = tools->addAction(style->standardIcon(QStyle::SP_ArrowDown), "Move down");
    add->setObjectName("addImage");
    remove->setObjectName("deleteImage");
    up->setObjectName("moveUp");
    down->setObjectName("moveDown");

    list_ = new QListWidget;
    list_->setObjectName("images");
    // Several frames are chosen at once to give them one transparent colour.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    transparent_ = new QCheckBox("Transparent");
    transparent_->setObjectName("transparent");
    swatch_ = new QPushButton;
    swatch_->setObjectName("swatch");
    swatch_->setFixedSize(40, 20);
    dimension_ = new QLabel("Dimension :");
    dimension_->setObjectName("dimension");

    auto* colorrow = new QHBoxLayout;
    colorrow->addWidget(new QLabel("Transparent color :"));
    colorrow->addWidget(swatch_);
    colorrow->addStretch();
    auto* left = new QVBoxLayout(images);
    left->addWidget(tools);
    left->addWidget(list_);
    left->addWidget(transparent_);
    left->addLayout(colorrow);
    left->addWidget(dimension_);

    preview_ = new QLabel;
    preview_->setObjectName("preview");
    preview_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea;
    scroll_->setWidget(preview_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidgetResizable(true);
    fit_ = new QCheckBox("Fit to window");
    fit_->setObjectName("fitToWindow");
    fit_->setChecked(true);
    auto* right = new QVBoxLayout;
    right->addWidget(scroll_, 1);
    right->addWidget(fit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(images);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(720, 480);

    connect(add, &QAction::triggered, this, &SpriteEditor::ChooseImageFile);
    connect(remove, &QAction::triggered, this, &SpriteEditor::DeleteImage);
    connect(up, &QAction::triggered, this, [this] { MoveSelected(-1); });
    connect(down, &QAction::triggered, this, [this] { MoveSelected(1); });
    connect(list_, &QListWidget::currentRowChanged, this, &SpriteEditor::ShowSelected);
    // clicked fires only on a user click, not on setChecked from ShowSelected, so showing an item
    // never writes its flag onto the other selected items.
    connect(transparent_, &QCheckBox::clicked, this, [this](bool checked) {
        SetTransparentFlag(set_, SelectedRows(), checked);
        ShowSelected();
    });
    connect(swatch_, &QPushButton::clicked, this, &SpriteEditor::ChooseColor);
    connect(fit_, &QCheckBox::toggled, this, &SpriteEditor::ShowPreview);
    connect(buttons, &QDialogButtonBox::accepted, this, &SpriteEditor::Store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int SpriteEditor::Edit(const std::string& entry) {
    entry_ = entry;
    setWindowTitle(EntryFilePart(entry) + " - Sprite editor");
    list_->clear();
    // The set is emptied before loading, so a failed load leaves no item of the previous set
    // behind.
    set_ = {};
    pictures_.clear();
    try {
        set_ = document_.project().package->LoadPictures(entry);
    } catch (const std::exception& e) {
        QMessageBox::critical(parentWidget(), "Sprite editor", QString::fromStdString(e.what()));
        return Rejected;
    }
    for (const auto& item : set_.items) {
        pictures_.push_back(DecodePicture(item));
        list_->addItem(ShownQ(item.name));
    }
    preview_->clear();
    if (list_->count() > 0) SelectOnly(0);
    ShowSelected();
    return exec();
}

bool SpriteEditor::AddImageFile(const QString& path) {
    LoadedPicture loaded = LoadPictureFile(path);
    if (!loaded.error.isEmpty()) {
        QMessageBox::warning(this, "Sprite editor", loaded.error);
        return false;
    }
    PictureItem item;
    // A new frame starts with the last item's flag and colour, so frames added one after another
    // share the background key.
    Apply(TransparencyOfNext(set_), item);
    item.name = PictureNameFromFile(path.toStdString());
    item.png = std::move(loaded.png);
    // The picture is decoded from the item before the item is moved into set_ on the next line.
    pictures_.push_back(DecodePicture(item));
    set_.items.push_back(std::move(item));
    list_->addItem(ShownQ(set_.items.back().name));
    SelectOnly(list_->count() - 1);
    ShowSelected();
    return true;
}

void SpriteEditor::ChooseImageFile() {
    QString path = QFileDialog::getOpenFileName(this, "Add image", QString(), ImageFileFilter());
    if (!path.isEmpty()) AddImageFile(path);
}

void SpriteEditor::ChooseColor() {
    int row = list_->currentRow();
    // A current row alone is not enough: with no row selected the colour would reach no item. The
    // colour dialog opens on the current item's colour.
    if (row < 0 || SelectedRows().empty()) return;
    const PictureItem& item = set_.items[row];
    QColor color = QColorDialog::getColor(QColor(item.red, item.green, item.blue), this);
    if (color.isValid()) SetTransparentColor(color);
}

void SpriteEditor::SetTransparentColor(const QColor& color) {
    SetTransparentColour(set_, SelectedRows(), static_cast<uint8_t>(color.red()),
                         static_cast<uint8_t>(color.green()), static_cast<uint8_t>(color.blue()));
    ShowSelected();
}

// The line becomes the current and only selected one, as a plain click makes it.
void SpriteEditor::SelectOnly(int row) {
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> SpriteEditor::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows follows the selection's order, not row order; DeleteImage needs ascending rows
    // to erase from the back.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SpriteEditor::DeleteImage() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // Taking items out moves the current row while the list still counts the old rows; the
    // selection is shown once the list and the set agree again.
    {
        QSignalBlocker quiet(list_);
        // Erasing from the highest row down keeps the lower indices valid: with rows {1, 3}, row 3
        // goes first and row 1 still names the same item; the other way round the old row 3 would
        // have moved to 2.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            delete list_->takeItem(*row);
            set_.items.erase(set_.items.begin() + *row);
            pictures_.erase(pictures_.begin() + *row);
        }
    }
    // The remaining current row is reselected alone; with the list empty it is -1 and only
    // ShowSelected runs, clearing the fields.
    if (list_->currentRow() >= 0) SelectOnly(list_->currentRow());
    ShowSelected();
}

void SpriteEditor::MoveSelected(int step) {
    int row = list_->currentRow();
    int other = row + step;
    // Only the current row moves, swapping with its neighbour; at either end nothing happens, e.g.
    // row 0 with step -1.
    if (row < 0 || other < 0 || other >= list_->count()) return;
    std::swap(set_.items[row], set_.items[other]);
    std::swap(pictures_[row], pictures_[other]);
    // The list items stay in place and only their texts are swapped, so the list keeps matching
    // set_.
    list_->item(row)->setText(ShownQ(set_.items[row].name));
    list_->item(other)->setText(ShownQ(set_.items[other].name));
    SelectOnly(other);
    ShowSelected();
}

void SpriteEditor::ShowSelected() {
    int row = list_->currentRow();
    if (row < 0) {
        // The dialog is reused: an empty set must not show the last set's item.
        swatch_->setStyleSheet(QString());
        transparent_->setChecked(false);
        dimension_->setText("Dimension :");
        preview_->clear();
        return;
    }
    const PictureItem& item = set_.items[row];
    QColor color(item.red, item.green, item.blue);
    // color.name() gives "#rrggbb", e.g. "#ff00ff" for red 255, green 0, blue 255.
    swatch_->setStyleSheet("background-color: " + color.name() + ";");
    transparent_->setChecked(item.transparent);
    const QImage& picture = pictures_[row];
    dimension_->setText("Dimension : " + QString::number(picture.width()) + " x " +
                        QString::number(picture.height()));
    ShowPreview();
}

void SpriteEditor::ShowPreview() {
    int row = list_->currentRow();
    // An item whose bytes do not decode keeps a null picture; it is listed but shows no preview.
    if (row < 0 || pictures_[row].isNull()) {
        preview_->clear();
        return;
    }
    const PictureItem& item = set_.items[row];
    QImage image = pictures_[row];
    // The key is cut out on each preview from the plain decoded picture, so a new colour or flag
    // shows without decoding again.
    if (item.transparent) image = KeyOut(image, QColor(item.red, item.green, item.blue));
    if (fit_->isChecked()) {
        QSize room = scroll_->viewport()->size();
        // Only pictures larger than the viewport are shrunk; smaller ones stay at their own size.
        image = ShrinkToFit(image, room.width(), room.height());
    }
    preview_->setPixmap(QPixmap::fromImage(image));
}

void SpriteEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Fitting follows the viewport, so the preview is rebuilt on every resize while fitting is on.
    if (fit_->isChecked()) ShowPreview();
}

void SpriteEditor::Store() {
    try {
        // Comparing with the stored set means an unchanged OK adds no undo step; on a load or push
        // error the dialog stays open with the edits.
        if (document_.project().package->LoadPictures(entry_) != set_)
            document_.Push(PutPictures(document_.project(), entry_, set_, "Edit sprite"));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "Sprite editor", QString::fromStdString(e.what()));
        return;
    }
    accept();
}

}  // namespace ondrel::editor
