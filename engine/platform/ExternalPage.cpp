#include "engine/platform/ExternalPage.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

namespace {
std::function<bool(std::string_view)> customOpener;
}  // namespace

bool ExternalPage::Open(std::string_view url) {
    if (customOpener) return customOpener(url);
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warn("Could not open {}: {}", address, SDL_GetError());
        return false;
    }
    Log::Info("Opened {} in the browser.", address);
    return true;
}

void ExternalPage::SetOpener(std::function<bool(std::string_view url)> opener) { customOpener = std::move(opener); }
