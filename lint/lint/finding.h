#pragma once

// One problem the linter found, and the two ways of printing a list of them.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "project/tree_nodes.h"

namespace ondrel::lint {

enum class Severity { Error, Warning, Info };

struct Finding {
    Severity severity = Severity::Error;
    std::string kind;   // "missing-object", "bad-picture", ...
    std::string where;  // the record, event and action, or the package entry
    std::string message;
    // The item whose window shows the problem; nothing for a bare package entry.
    std::optional<editor::ItemKind> item;
    std::string itemname;
    bool operator==(const Finding&) const = default;
};

const char* SeverityWord(Severity severity);  // "error", "warning", "info"

// "SEVERITY KIND WHERE: MESSAGE"
std::string FormatLine(const Finding& finding);
// A JSON array of {"severity", "kind", "where", "message"}.
std::string FormatJson(const std::vector<Finding>& findings);

bool HasErrors(const std::vector<Finding>& findings);

}  // namespace ondrel::lint
