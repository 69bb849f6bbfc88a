/*
 * A dialog with the program name in bold at twice the label's point size, the version from
 * kEditorVersion and a one-line description, all centred. Its default OK button accepts it.
 */
#include "dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ondrel::editor {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    auto* title = new QLabel("Ondrel");
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);
    // The object name lets the version label be found by name.
    auto* version = new QLabel(QString("Version ") + kEditorVersion);
    version->setObjectName("version");
    auto* blurb = new QLabel("Point-and-click adventure game editor");
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {title, version, blurb}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addWidget(ok, 0, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ondrel::editor
