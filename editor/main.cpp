/*
 * Starts the editor. Help and version flags are answered on standard output and exit before any Qt
 * object exists. Otherwise it builds the application, an empty Project and the main frame rooted
 * at the program's folder, shows the frame maximized, and hands it the first argument as the
 * package to open.
 */
#include <QApplication>
#include <cstring>
#include <iostream>

#include "frame/tmainform.h"

namespace {

constexpr const char* kHelpText =
    "Usage: ondrel [GAME.adg]\n"
    "Makes and changes point-and-click adventure games: rooms, objects, scripts, pictures,\n"
    "sounds and texts of a game package.\n"
    "\n"
    "Opens GAME.adg, or the package named by \"testpath\" in ondrel.ini beside the program.\n"
    "\n"
    "Options:\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::cout << kHelpText;
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::cout << ondrel::editor::kFrameCaption << '\n';
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ondrel");
    ondrel::editor::Project project;
    ondrel::editor::Tmainform frame(project, QCoreApplication::applicationDirPath().toStdString());
    frame.showMaximized();
    QStringList arguments = QCoreApplication::arguments();
    // With no argument an empty string is passed. Any other first argument is taken as the
    // package, whatever it looks like.
    frame.Start(arguments.size() > 1 ? arguments.at(1) : QString());
    return app.exec();
}
