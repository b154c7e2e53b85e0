/*
 * Looks up the sound folder on every call and appends the file name.
 */
#include "engine/audio/SoundFolder.hpp"

#include "engine/platform/AssetLocator.hpp"

std::filesystem::path SoundFolder::Path() { return AssetLocator::Folder("sound"); }

std::filesystem::path SoundFolder::File(std::string_view fileName) { return Path() / fileName; }
