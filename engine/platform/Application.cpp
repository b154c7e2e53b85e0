#include "engine/platform/Application.hpp"

namespace Application {
namespace {
bool quitRequested = false;
}  // namespace

void RequestQuit() { quitRequested = true; }
bool IsQuitRequested() { return quitRequested; }
void ClearQuitRequest() { quitRequested = false; }

}  // namespace Application
