#pragma once

// The zone's destination room: its background stretched over the panel and its paths, the
// chosen one red.

#include <QImage>
#include <QWidget>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

class DestinationPreview : public QWidget {
    Q_OBJECT

  public:
    DestinationPreview(const Project& project, QWidget* parent = nullptr);

    // An empty room name shows only the caption "Select destination room".
    void Show(const std::string& room, const std::string& path);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Project& project_;
    std::string room_, path_;
    std::string loadedentry_;
    QImage background_;
};

}  // namespace ondrel::editor
