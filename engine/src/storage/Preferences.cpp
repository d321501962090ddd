#include "eng/storage/Preferences.h"

#include <future>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"
#include "storage/PreferencesStore.h"

namespace eng {

namespace {

struct Holder {
  // Closing at exit may log, so the log must outlive this holder: touching it here builds it
  // first, and statics are torn down in reverse.
  Holder() { (void)Log::MinLevel(); }
  std::unique_ptr<PreferencesStore> store;
  std::future<std::unique_ptr<PreferencesStore>> pending;  // a store being opened on a worker
  std::function<void(const std::string&)> listener;

  // A store opened in the background is taken up by the first use after it.
  void Settle() {
    if (pending.valid()) Install(pending.get());
  }

  void Install(std::unique_ptr<PreferencesStore> fresh) {
    store = std::move(fresh);
    store->onProblem = [this](const std::string& text) {
      if (listener) listener(text);
    };
    if (!store->Problem().empty() && listener) listener(store->Problem());
  }
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

std::string DefaultPath() { return Paths::DataDir() + "/prefs.sqlite3"; }

PreferencesStore& Store() {
  Holder& h = TheHolder();
  h.Settle();
  if (!h.store) h.Install(PreferencesStore::OpenFile(DefaultPath(), {}));
  return *h.store;
}

}  // namespace

bool Preferences::Open(const std::string& path) { return Open(path, PreferencesOptions{}); }

bool Preferences::Open(const std::string& path, const PreferencesOptions& options) {
  Close();  // the old file is closed before the new one is opened, even when they are the same
  Holder& h = TheHolder();
  h.Install(PreferencesStore::OpenFile(path.empty() ? DefaultPath() : path, options));
  return !h.store->InMemory();
}

void Preferences::OpenInBackground(const std::string& path) {
  Close();
#ifdef __EMSCRIPTEN__
  // A worker's file access waits for the page's thread, which would wait for the worker: the
  // page opens `path` itself, at once.
  TheHolder().Install(PreferencesStore::OpenFile(path, {}));
#else
  TheHolder().pending = std::async(std::launch::async, [path] { return PreferencesStore::OpenFile(path, {}); });
#endif
}

void Preferences::OpenInMemory() {
  Close();
  TheHolder().Install(PreferencesStore::OpenMemory());
}

void Preferences::Close() {
  Holder& h = TheHolder();
  if (h.pending.valid()) h.pending.get();  // opened for nothing: it closes here
  const bool hadProblem = h.store && !h.store->Problem().empty();
  h.store.reset();
  // The next store starts without one; a listener showing the old one must let it go.
  if (hadProblem && h.listener) h.listener({});
}

std::string Preferences::Path() { return Store().Path(); }

void Preferences::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  Paths::FilesChanged();
}
int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Paths::FilesChanged();
}
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  Paths::FilesChanged();
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
std::vector<PreferenceEntry> Preferences::Entries() { return Store().Entries(); }
void Preferences::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
  Paths::FilesChanged();
}
void Preferences::DeleteAll() {
  Store().DeleteAll();
  Paths::FilesChanged();
}
void Preferences::Save() { Store().Save(); }

PreferencesStats Preferences::Stats() {
  Holder& h = TheHolder();
  h.Settle();
  return h.store ? h.store->Stats() : PreferencesStats{};
}

}  // namespace eng

namespace eng {

std::string Preferences::SaveProblem() {
  Holder& h = TheHolder();
  h.Settle();
  return h.store ? h.store->Problem() : std::string();
}

void Preferences::SetSaveProblemListener(std::function<void(const std::string&)> listener) {
  Holder& h = TheHolder();
  h.Settle();
  h.listener = std::move(listener);
  if (h.listener && h.store && !h.store->Problem().empty()) h.listener(h.store->Problem());
}

}  // namespace eng
