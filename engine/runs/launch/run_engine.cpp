/*
 * Parses the arguments, then runs the headless, recording or window mode. Exceptions are turned
 * into a message box and exit status 1. A bad command line is printed to stderr instead and
 * returns 2.
 */
#include "runs/launch/run_engine.h"

#include <iostream>
#include <stdexcept>

#include "ondrel/errors.h"
#include "runs/headless/headless_run.h"
#include "runs/window/record_run.h"
#include "runs/window/window_run.h"
#include "state/fatal.h"

namespace ondrel::engine {

int RunEngine(Platform& platform, Extensions& extensions, const std::vector<std::string>& args) {
    CommandLine cl;
    try {
        cl = ParseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "engine: " << e.what() << "\n";
        return 2;
    }
    EngineState s;
    // Platform and extensions are set before any mode runs, and ShowMessage in the handlers below
    // uses the same state.
    s.platform = &platform;
    s.extensions = &extensions;
    try {
        if (cl.headless) return RunHeadless(s, cl);
        // A --record file selects recording in a window. ParseCommandLine has already refused
        // --record with --headless.
        return cl.record.empty() ? RunWindow(s, cl) : RunRecording(s, cl);
    } catch (const FatalError& e) {
        ShowMessage(s, e.caption(), e.text());
    } catch (const IoError& e) {
        ShowMessage(s, "I/O error", e.what());
    } catch (const FormatError& e) {
        ShowMessage(s, "Bad game data", e.what());
    } catch (const std::exception& e) {
        // The specific exception types are caught first; any other std::exception gets the caption
        // "Error".
        ShowMessage(s, "Error", e.what());
    }
    return 1;
}

}  // namespace ondrel::engine
