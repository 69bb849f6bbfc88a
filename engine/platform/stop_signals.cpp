#include "platform/stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace ondrel::engine {

namespace {

volatile sig_atomic_t stopsignal = 0;
volatile sig_atomic_t blocking = 0;

// Ends the process by the signal itself, as if it had never been caught.
void EndBy(int signo) {
    signal(signo, SIG_DFL);
    raise(signo);
}

void OnStopSignal(int signo) {
    stopsignal = signo;
    if (blocking) EndBy(signo);
}

}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signo : {SIGTERM, SIGINT}) sigaction(signo, &action, nullptr);
}

int StopSignal() {
    return stopsignal;
}

int StopExitStatus() {
    return 128 + stopsignal;
}

BlockingCall::BlockingCall() {
    blocking = 1;
    if (stopsignal) EndBy(stopsignal);
}

BlockingCall::~BlockingCall() {
    blocking = 0;
}

}  // namespace ondrel::engine
