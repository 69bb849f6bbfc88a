/*
 * Turns findings into text, as one line each or as a JSON array, and tells whether any finding is
 * an error. Both printers pass their result through ShownText or ShownJson before returning it.
 */
#include "lint/finding.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ondrel/shown_json.h"

namespace ondrel::lint {

const char* SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            return "info";
    }
    // This is reached only for a value outside the three enumerators, such as one cast from an
    // integer, and such a value prints as an error.
    return "error";
}

std::string FormatLine(const Finding& finding) {
    return ShownText(std::string(SeverityWord(finding.severity)) + " " + finding.kind + " " +
                     finding.where + ": " + finding.message);
}

std::string FormatJson(const std::vector<Finding>& findings) {
    nlohmann::json array = nlohmann::json::array();
    for (const Finding& f : findings)
        array.push_back({{"severity", SeverityWord(f.severity)},
                         {"kind", f.kind},
                         {"where", f.where},
                         {"message", f.message}});
    // dump(2) indents each nesting level by two spaces.
    return ShownJson(array).dump(2);
}

bool HasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

}  // namespace ondrel::lint
