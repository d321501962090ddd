#pragma once
// The app's settings: a JSON file in the data tree (settings.json), overlaid key by key by the
// player's own file (<config folder>/settings.json). Values are read by dotted key
// ("ads.fillRate") with a default; a value of the wrong kind or out of range is one warning
// naming the file and key, and the read falls back to the data tree's value, then the default.
//
// It lives in the engine because the stand-ins of outside SDKs (services/) read their tuning
// from it as well as the game and the app, and the engine is the one layer all of them share.
// Thread-safe: the remote configuration reads it on a worker thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Settings {

/// (Re)reads Paths::DataFile("settings.json") and Paths::ConfigDir() + "/settings.json".
/// Called by the first read; call again after the data root or config folder changes.
void Load();
/// (Re)reads the two files given (either may be empty or missing: a missing user file is
/// normal, a missing base file is one warning). Tests use it.
void LoadFiles(const std::string& basePath, const std::string& userPath);

/// True when either file holds `key` (of any kind).
bool Has(std::string_view key);
/// Text at `key`, else `fallback`.
std::string Text(std::string_view key, std::string_view fallback);
bool Bool(std::string_view key, bool fallback);
/// A finite number in [min, max], else `fallback`.
double Number(std::string_view key, double fallback, double min, double max);
/// A whole number in [min, max] (64-bit), else `fallback`.
std::int64_t Int64(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max);
/// A whole number in [min, max] that fits an int, else `fallback`.
int Int(std::string_view key, int fallback, int min, int max);
/// A list of texts at `key`, else `fallback` (one bad element rejects the whole list).
std::vector<std::string> TextList(std::string_view key, const std::vector<std::string>& fallback);

}  // namespace eng::Settings
