#include <QApplication>

#include "frame/tmainform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ondrel");
    ondrel::editor::Project project;
    ondrel::editor::Tmainform frame(project, QCoreApplication::applicationDirPath().toStdString());
    frame.showMaximized();
    QStringList arguments = QCoreApplication::arguments();
    frame.Start(arguments.size() > 1 ? arguments.at(1) : QString());
    return app.exec();
}
