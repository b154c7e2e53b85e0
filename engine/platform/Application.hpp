#pragma once

// The application's run state, shared by the window and headless loops.
namespace Application {

// Asks the running loop to stop after the current frame.
void RequestQuit();
// True after RequestQuit, or after SIGINT or SIGTERM while a QuitOnSignals is alive.
[[nodiscard]] bool IsQuitRequested();
// For a new run in the same process (tests).
void ClearQuitRequest();

// While alive, SIGINT and SIGTERM ask the running loop to quit instead of killing the process, so
// the game ends after the frame and saves on its way out. A second signal kills as usual, for a
// game that no longer runs its frames. The handlers found are put back at the end.
class QuitOnSignals {
public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    using Handler = void (*)(int);
    Handler previousInterrupt;
    Handler previousTerminate;
};

}  // namespace Application
