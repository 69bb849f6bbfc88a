// A stop signal while the player waits in a message box for someone to close it.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "engine_process.h"
#include "fake_platform.h"
#include "platform/stop_signals.h"
#include "state/engine_state.h"

namespace ondrel::engine {
namespace {

// A message box nobody closes; it says on `ready` that it is open.
class StuckBoxPlatform : public test::FakePlatform {
  public:
    explicit StuckBoxPlatform(int ready) : ready_(ready) {}
    void ShowMessageBox(const std::string&, const std::string&) override {
        const char open = 1;
        if (write(ready_, &open, 1) != 1) _exit(3);
        for (;;) pause();
    }

  private:
    int ready_;
};

TEST(StopSignals, EndThePlayerWhileAMessageBoxIsOpen) {
    for (int signo : {SIGTERM, SIGINT}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InstallStopSignals();
            StuckBoxPlatform platform(ready[1]);
            EngineState s;
            s.platform = &platform;
            ShowMessage(s, "Event queue overflow", "");
            _exit(0);  // the box never closes, so this is never reached
        }
        close(ready[1]);
        char open = 0;
        ASSERT_EQ(read(ready[0], &open, 1), 1) << signo;
        close(ready[0]);
        kill(child, signo);
        // Killed by the signal itself: nothing is left to run in order behind a box.
        EXPECT_EQ(test::WaitForProcess(child, 30), 128 + signo) << signo;
    }
}

}  // namespace
}  // namespace ondrel::engine
