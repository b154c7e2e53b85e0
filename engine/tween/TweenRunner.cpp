#include "engine/tween/TweenRunner.hpp"

void TweenRunner::Advance(const Time&) {}
size_t TweenRunner::RunningCount() const { return 0; }
