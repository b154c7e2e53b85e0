#pragma once

#include <functional>
#include <string>
#include <string_view>

// Opens a web page outside the game with the desktop's browser.
class ExternalPage {
public:
    // False (and a log line) when the desktop could not open it.
    static bool Open(std::string_view url);
    // Replaces the browser, for tests; an empty function restores it.
    static void SetOpener(std::function<bool(std::string_view url)> opener);
};
