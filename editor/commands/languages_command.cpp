/*
 * Replaces the language lines as a whole; the lines present at construction are the undo value.
 */
#include "commands/languages_command.h"

#include "project/project.h"

namespace ondrel::editor {

LanguagesCommand::LanguagesCommand(const Project& project, Lines after, const QString& text)
    : ProjectCommand(text), before_(project.languages), after_(std::move(after)) {}

void LanguagesCommand::Apply(Project& project) {
    project.languages = after_;
}

void LanguagesCommand::Revert(Project& project) {
    project.languages = before_;
}

}  // namespace ondrel::editor
