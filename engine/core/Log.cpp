/*
 * Sends each message to a coloured stderr logger and then to a bounded history, which the query
 * functions search or copy. Both live in one state object, built on first use, and the console
 * level filters only the first path.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <deque>
#include <memory>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Log {
namespace {

constexpr size_t HISTORY_SIZE = 512;

struct State {
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_st("flipwheel");
    std::deque<std::string> history;
    State() {
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::info);
    }
};

State& GetState() {
    static State state;
    return state;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is then logged as info.
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& state = GetState();
    // The message goes in as an argument, so braces inside it are not parsed as a format.
    state.console->log(ToSpd(level), "{}", message);
    // Dropping the oldest line before adding keeps the history at 512 lines at most.
    if (state.history.size() == HISTORY_SIZE) state.history.pop_front();
    state.history.emplace_back(message);
}

std::vector<std::string> RecentLines() {
    const auto& history = GetState().history;
    return {history.begin(), history.end()};
}

bool RecentlyLogged(std::string_view text) {
    const auto& history = GetState().history;
    return std::any_of(history.begin(), history.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void ClearRecent() { GetState().history.clear(); }

void SetConsoleLevel(Level level) { GetState().console->set_level(ToSpd(level)); }

}  // namespace Log
