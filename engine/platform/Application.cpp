#include "engine/platform/Application.hpp"

#include <csignal>

namespace Application {
namespace {
bool quitRequested = false;
// Written by the signal handler, so of the one type a handler may write.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int signal) {
    quitSignalled = 1;
    std::signal(signal, SIG_DFL);
}
}  // namespace

void RequestQuit() { quitRequested = true; }
bool IsQuitRequested() { return quitRequested || quitSignalled != 0; }
void ClearQuitRequest() {
    quitRequested = false;
    quitSignalled = 0;
}

QuitOnSignals::QuitOnSignals()
    : previousInterrupt(std::signal(SIGINT, OnQuitSignal)), previousTerminate(std::signal(SIGTERM, OnQuitSignal)) {}

QuitOnSignals::~QuitOnSignals() {
    std::signal(SIGINT, previousInterrupt == SIG_ERR ? SIG_DFL : previousInterrupt);
    std::signal(SIGTERM, previousTerminate == SIG_ERR ? SIG_DFL : previousTerminate);
}

}  // namespace Application
