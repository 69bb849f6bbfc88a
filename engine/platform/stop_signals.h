#pragma once

// SIGTERM and SIGINT end the player wherever it is. Between frames the run loops see the request
// and end in order (the working folder is removed on the way out); inside a call that blocks
// for a person, such as a message box, nothing would look, so the signal ends the process there
// and then.

namespace ondrel::engine {

// Takes over SIGTERM and SIGINT; call before the platform starts.
void InstallStopSignals();

// The signal that asked the player to end, 0 when none did.
int StopSignal();

// The exit status of a run ended by StopSignal(): 128 + the signal's number.
int StopExitStatus();

// While one lives, a stop signal (or one that came before) ends the process at once.
class BlockingCall {
  public:
    BlockingCall();
    ~BlockingCall();
    BlockingCall(const BlockingCall&) = delete;
    BlockingCall& operator=(const BlockingCall&) = delete;
};

}  // namespace ondrel::engine
