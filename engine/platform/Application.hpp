#pragma once

// The application's run state, shared by the window and headless loops.
namespace Application {

// Asks the running loop to stop after the current frame.
void RequestQuit();
[[nodiscard]] bool IsQuitRequested();
// For a new run in the same process (tests).
void ClearQuitRequest();

}  // namespace Application
