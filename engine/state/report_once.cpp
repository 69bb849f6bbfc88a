/*
 * Prints each distinct problem to stderr once per run, remembering printed texts in the state's
 * reported set.
 */
#include "state/report_once.h"

#include <iostream>

namespace ondrel::engine {

void ReportOnce(EngineState& s, const std::string& problem) {
    if (s.reported.insert(problem).second) std::cerr << "engine: " << problem << "\n";
}

}  // namespace ondrel::engine
