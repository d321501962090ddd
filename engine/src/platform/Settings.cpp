/*
 * Looks settings up in two JSON files, the user's before the data tree's, and returns typed values
 * with a built-in fallback. Load() and LoadFiles() read both files; without them the first lookup
 * does so. Each typed getter gives Read() a function that checks a value and stores it only if it
 * fits, so a bad user value falls through to the data tree and then to the fallback. One mutex is
 * held for the whole lookup, so such a function must not call back into these settings.
 */
#include "eng/platform/Settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"

namespace eng::Settings {

namespace {

using Json = nlohmann::json;

// One file's settings; an empty object when the file was missing or bad (already said).
struct Layer {
  std::string path;
  Json doc = Json::object();
};

struct State {
  std::mutex mutex;
  bool loaded = false;
  Layer user;  // looked at first
  Layer base;
  std::set<std::string> warned;  // "<file>\n<key>": one warning per bad value
};

State& TheState() {
  static State state;
  return state;
}

Layer ReadLayer(const std::string& path, bool required) {
  Layer layer{path};
  // An empty path means there is no file for this layer, and passes without a warning even when
  // required.
  if (path.empty()) return layer;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) Log::Warning("Settings: ", path, " cannot be read; every setting takes its built-in value");
    return layer;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error comes back as a discarded value. A valid file holding a
  // list or a number at the top is refused too, because keys need an object.
  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Settings: ", path, " is not a JSON object; none of its settings are used");
    return layer;
  }
  layer.doc = std::move(doc);
  return layer;
}

void LoadLocked(State& s, const std::string& basePath, const std::string& userPath) {
  s.base = ReadLayer(basePath, /*required=*/true);
  s.user = ReadLayer(userPath, /*required=*/false);
  // The files may have changed, so a value that is still bad is reported afresh.
  s.warned.clear();
  s.loaded = true;
}

// The caller's lock is filled here and outlives this call; the returned state may be used only
// while the caller holds it.
State& Loaded(std::unique_lock<std::mutex>& lock) {
  State& s = TheState();
  lock = std::unique_lock(s.mutex);
  if (!s.loaded) LoadLocked(s, Paths::DataFile("settings.json"), Paths::ConfigDir() + "/settings.json");
  return s;
}

// Follows a dotted key: "audio.volume" finds "audio" at the top and "volume" inside it. A name
// that itself contains a dot cannot be reached. The result points into doc and is valid until the
// next load.
const Json* Find(const Json& doc, std::string_view key) {
  const Json* node = &doc;
  while (true) {
    if (!node->is_object()) return nullptr;
    // On the last part dot is npos, and substr(0, npos) takes all that remains.
    size_t dot = key.find('.');
    auto it = node->find(std::string(key.substr(0, dot)));
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    key.remove_prefix(dot + 1);
  }
}

// Tries the user's file, then the data tree's; `accept` returns "" when it took the value, else
// what the value should have been. Each rejected value is one warning.
template <class Accept>
bool Read(std::string_view key, const std::string& fallbackText, Accept accept) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  for (const Layer* layer : {&s.user, &s.base}) {
    const Json* v = Find(layer->doc, key);
    if (!v) continue;
    // When it rejects, accept must leave its output untouched, because the fallback is what
    // remains there if both layers fail.
    std::string expected = accept(*v);
    if (expected.empty()) return true;
    // False for a pair already in the set, so a bad setting that is read every frame warns once
    // per load.
    if (s.warned.insert(layer->path + "\n" + std::string(key)).second) {
      Log::Warning("Settings: ", layer->path, ": \"", key, "\" is ", v->dump(), ", not ", expected, "; ",
                   layer == &s.user ? "trying the data tree's value, else " : "using ", fallbackText);
    }
  }
  // Not found and rejected look the same here; the getters ignore the result, as their output
  // already holds the fallback.
  return false;
}

std::string Range(double min, double max) {
  std::ostringstream out;
  out << "a number from " << min << " to " << max;
  return out.str();
}

}  // namespace

void Load() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  LoadLocked(s, Paths::DataFile("settings.json"), Paths::ConfigDir() + "/settings.json");
}

void LoadFiles(const std::string& basePath, const std::string& userPath) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  LoadLocked(s, basePath, userPath);
}

bool Has(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  // Tests presence and not type, so a key set to null counts as there.
  return Find(s.user.doc, key) || Find(s.base.doc, key);
}

std::string Text(std::string_view key, std::string_view fallback) {
  std::string out(fallback);
  Read(key, "\"" + out + "\"", [&](const Json& v) -> std::string {
    if (!v.is_string()) return "a text";
    out = v.get<std::string>();
    return {};
  });
  return out;
}

bool Bool(std::string_view key, bool fallback) {
  bool out = fallback;
  Read(key, fallback ? "true" : "false", [&](const Json& v) -> std::string {
    if (!v.is_boolean()) return "true or false";
    out = v.get<bool>();
    return {};
  });
  return out;
}

double Number(std::string_view key, double fallback, double min, double max) {
  double out = fallback;
  std::ostringstream fb;
  fb << fallback;
  Read(key, fb.str(), [&](const Json& v) -> std::string {
    if (!v.is_number()) return Range(min, max);
    double d = v.get<double>();
    // NaN would pass both comparisons, hence the separate test. The bounds themselves are allowed.
    if (!std::isfinite(d) || d < min || d > max) return Range(min, max);
    out = d;
    return {};
  });
  return out;
}

std::int64_t Int64(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) {
  std::int64_t out = fallback;
  auto expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  Read(key, std::to_string(fallback), [&](const Json& v) -> std::string {
    // An unsigned JSON number above the 64-bit signed maximum must not wrap.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return expected;
    // 2 is accepted but 2.0 is not: the library keeps it as a floating-point number.
    if (!v.is_number_integer()) return expected;
    std::int64_t n = v.get<std::int64_t>();
    if (n < min || n > max) return expected;
    out = n;
    return {};
  });
  return out;
}

int Int(std::string_view key, int fallback, int min, int max) {
  // The bounds and the fallback are ints, so whichever value comes back fits.
  return int(Int64(key, fallback, min, max));
}

std::vector<std::string> TextList(std::string_view key, const std::vector<std::string>& fallback) {
  std::vector<std::string> out = fallback;
  Read(key, "the built-in list", [&](const Json& v) -> std::string {
    if (!v.is_array()) return "a list of texts";
    // Filled apart from out, so a bad item late in the list leaves the fallback whole. One bad
    // item rejects the entire list, while an empty list is accepted and replaces the fallback.
    std::vector<std::string> list;
    for (const Json& e : v) {
      if (!e.is_string()) return "a list of texts";
      list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return {};
  });
  return out;
}

}  // namespace eng::Settings
