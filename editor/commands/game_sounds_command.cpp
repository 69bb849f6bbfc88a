#include "commands/game_sounds_command.h"

#include "project/project.h"

namespace ondrel::editor {

GameSoundsCommand::GameSoundsCommand(const Project& project, WaveSet after, const QString& text)
    : ProjectCommand(text), before_(project.sounds), after_(std::move(after)) {}

void GameSoundsCommand::Apply(Project& project) {
    project.sounds = after_;
}

void GameSoundsCommand::Revert(Project& project) {
    project.sounds = before_;
}

}  // namespace ondrel::editor
