#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// The engine's log: lines go to the console and to a short in-memory history that tests read.
namespace Log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// The most recent messages, oldest first, without time stamps or levels.
[[nodiscard]] std::vector<std::string> RecentLines();
// True when a recent message contains the text.
[[nodiscard]] bool RecentlyLogged(std::string_view text);
void ClearRecent();
// Messages below this level are not printed to the console (they still reach the history).
void SetConsoleLevel(Level level);

}  // namespace Log
