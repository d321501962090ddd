/*
 * Records a play session to a JSON-lines file and plays it back so that it ends the same way. The
 * first half turns headers and events into lines and parses them back under strict range checks,
 * reporting problems as text where an empty string means success. SessionTape then runs the
 * session: Pin fixes the clock, seed, network, settings and save, Wrap puts its own platform
 * between the loop and the real one, AfterFrame makes the save writes a bot made, and Finish
 * closes the record. Whether a file is open for writing is what separates recording from
 * replaying. Pin has to run before the first frame, because it writes the header line that must
 * lead the file.
 */
#include "Replay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/FirebaseAnalyticsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Screen.h"
#include "eng/platform/Settings.h"
#include "progress/Helper.h"
#include "services/config/RemoteConfig.h"

using nlohmann::json;

namespace {

// --- Lines ------------------------------------------------------------------------------------

const char* KindName(eng::InputEvent::Kind k) {
  // These names are the ones ReadEvent compares against, so a name changed here must change there
  // too.
  switch (k) {
    case eng::InputEvent::Down: return "down";
    case eng::InputEvent::Move: return "move";
    case eng::InputEvent::Up: return "up";
    case eng::InputEvent::KeyDown: return "key_down";
    case eng::InputEvent::KeyUp: return "key_up";
  }
  // A kind outside the list still gives a line, but ReadEvent refuses it as an unknown event.
  return "?";
}

// A float kept exactly: as a number when finite, else as its name (JSON has no NaN).
json FloatValue(float f) {
  // ReadSave turns these three names back into the matching floats.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // The float widens to a double without loss, so the cast back when reading gives the same float.
  return f;
}

// Each row carries its key and one value, and the value's field name tells its type. ReadSave
// counts on exactly one of the three being there, so a whole-valued float does not come back as an
// int.
json SaveJson(const std::vector<eng::PreferenceEntry>& save) {
  json out = json::array();
  for (const eng::PreferenceEntry& e : save) {
    json row{{"key", e.key}};
    switch (e.type) {
      case eng::PreferenceEntry::Type::Int: row["int"] = e.i; break;
      case eng::PreferenceEntry::Type::Float: row["float"] = FloatValue(e.f); break;
      case eng::PreferenceEntry::Type::String: row["string"] = e.s; break;
    }
    out.push_back(std::move(row));
  }
  return out;
}

// --- Reading ----------------------------------------------------------------------------------

// Field readers: each says what is wrong with `key` of `o`, or fills `out` and says nothing.
struct Fields {
  // The first error sticks: once it is set, each later reader does nothing. Callers can therefore
  // read many fields in a row and check the error once at the end, and the message names the first
  // field that was wrong. The object is held by reference and must outlive the reader.
  const json& o;
  std::string error;

  // Null means a missing key or an earlier error. A key that is present with a JSON null still
  // gives a pointer, which is how ReadHeader tells "no bot" from a header that lacks the field.
  const json* Need(const char* key) {
    if (!error.empty()) return nullptr;
    auto it = o.find(key);
    if (it == o.end()) {
      error = std::string("no \"") + key + "\"";
      return nullptr;
    }
    return &*it;
  }
  // Both bounds are allowed, and a number written with a fraction, such as 3.0, is refused. The
  // unsigned test is needed because a value above the signed range wraps when read as long long:
  // 18446744073709551615 would become -1 and pass as a touch id, whose minimum is -1. The maximum
  // must not be negative, since it is cast to unsigned.
  template <class T> void Whole(const char* key, T& out, long long min, long long max) {
    const json* v = Need(key);
    if (!v) return;
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max ||
        (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(max))) {
      error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " +
              std::to_string(max);
      return;
    }
    out = static_cast<T>(v->get<long long>());
  }
  // Whole numbers are accepted as well, and both bounds are allowed. The range is checked as a
  // double before the cast, so for a float field the bounds must fit in a float.
  template <class T> void Real(const char* key, T& out, double min, double max) {
    const json* v = Need(key);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
      error = std::string("\"") + key + "\" must be a number from " + std::to_string(min) + " to " + std::to_string(max);
      return;
    }
    out = static_cast<T>(v->get<double>());
  }
  void Bool(const char* key, bool& out) {
    const json* v = Need(key);
    if (!v) return;
    if (!v->is_boolean()) {
      error = std::string("\"") + key + "\" must be true or false";
      return;
    }
    out = v->get<bool>();
  }
  void Text(const char* key, std::string& out) {
    const json* v = Need(key);
    if (!v) return;
    if (!v->is_string()) {
      error = std::string("\"") + key + "\" must be text";
      return;
    }
    out = v->get<std::string>();
  }
};

constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
// Far beyond any real session: at 60 frames a second it is more than 500 years.
constexpr long long kMaxFrame = 1LL << 40;

// Returns the reason the list is refused, or an empty string. Rows are appended as they pass, so
// after an error the output may hold the rows before the bad one.
std::string ReadSave(const json& save, std::vector<eng::PreferenceEntry>& out) {
  if (!save.is_array()) return "\"save\" must be a list";
  for (const json& row : save) {
    if (!row.is_object()) return "\"save\" holds something that is not an object";
    Fields f{row};
    eng::PreferenceEntry e;
    f.Text("key", e.key);
    if (!f.error.empty()) return "\"save\": " + f.error;
    // A row with both "int" and "float" counts 2 and one with neither counts 0; both are refused,
    // because the type would be a guess.
    const int kinds = int(row.contains("int")) + int(row.contains("float")) + int(row.contains("string"));
    if (kinds != 1) return "\"save\": \"" + e.key + "\" needs exactly one of \"int\", \"float\", \"string\"";
    if (row.contains("int")) {
      e.type = eng::PreferenceEntry::Type::Int;
      f.Whole("int", e.i, kIntMin, kIntMax);
    } else if (row.contains("string")) {
      e.type = eng::PreferenceEntry::Type::String;
      f.Text("string", e.s);
    } else {
      e.type = eng::PreferenceEntry::Type::Float;
      // The count above guarantees that the field exists here, which reading a const object with
      // [] requires.
      const json& v = row["float"];
      // A number never equals these texts, so it falls through to Real, whose bounds keep the cast
      // to float finite.
      if (v == "nan") e.f = std::numeric_limits<float>::quiet_NaN();
      else if (v == "inf") e.f = std::numeric_limits<float>::infinity();
      else if (v == "-inf") e.f = -std::numeric_limits<float>::infinity();
      else f.Real("float", e.f, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    }
    if (!f.error.empty()) return "\"save\": \"" + e.key + "\": " + f.error;
    out.push_back(std::move(e));
  }
  return {};
}

// Format and version are checked before the other fields, so a file from another build is refused
// for that reason and not for some field it happens to lack. Nested parts return their own error
// at once; errors in the plain fields wait in the reader until the last line.
std::string ReadHeader(const json& o, ReplayHeader& h) {
  if (!o.contains("glowrun_replay")) return "not a replay file (no \"glowrun_replay\" header)";
  if (o["glowrun_replay"] != kReplayFormat)
    return "replay format " + o["glowrun_replay"].dump() + "; this build reads format " + std::to_string(kReplayFormat);
  Fields f{o};
  f.Text("version", h.version);
  if (f.error.empty() && h.version != eng::Application::version())
    return "recorded by glowrun " + h.version + "; this is glowrun " + eng::Application::version() +
           " (a replay plays only on the build that made it)";
  // The full 32-bit range, 0 to 4294967295.
  f.Whole("seed", h.seed, 0, std::numeric_limits<std::uint32_t>::max());
  // The lower bound keeps the division in frames() sensible: one second is at most 10000 frames,
  // and with a step of 1.0 it is one.
  f.Real("step", h.step, 1e-4, 1.0);
  f.Bool("online", h.online);
  f.Whole("clock_ms", h.clockMs, 0, 1LL << 50);
  f.Whole("screen_width", h.screenWidth, 1, 1 << 16);
  f.Whole("screen_height", h.screenHeight, 1, 1 << 16);
  f.Real("dpi", h.dpi, 1.0, 10000.0);
  f.Bool("fast_start", h.fastStart);
  // A separate reader is used for the nested object so that its errors can be prefixed with "bot".
  // The header's bot is set only after all its fields have passed.
  if (const json* bot = f.Need("bot"); bot && !bot->is_null()) {
    if (!bot->is_object()) return "\"bot\" must be an object or null";
    Fields b{*bot};
    ReplayBot r;
    b.Text("style", r.style);
    if (b.error.empty() && r.style != "play" && r.style != "crash" && r.style != "idle")
      return "\"bot\": \"style\" must be play, crash or idle";
    b.Whole("levels", r.levels, 1, kIntMax);
    b.Real("level_timeout", r.levelTimeout, 0.1, 86400.0);
    if (!b.error.empty()) return "\"bot\": " + b.error;
    h.bot = r;
  }
  if (const json* s = f.Need("user_settings"); s && !s->is_null()) {
    if (!s->is_string()) return "\"user_settings\" must be text or null";
    h.userSettings = s->get<std::string>();
  }
  if (const json* files = f.Need("data_files")) {
    if (!files->is_object()) return "\"data_files\" must be an object";
    // Pin joins these names to the data folder's path and overwrites the files, so this comparison
    // with the fixed list is what stops a replay from naming some other path.
    for (const auto& [name, text] : files->items()) {
      if (std::find(kReplayDataFiles.begin(), kReplayDataFiles.end(), name) == kReplayDataFiles.end())
        return "\"data_files\" names \"" + name + "\", which the game does not keep";
      if (!text.is_string()) return "\"data_files\": \"" + name + "\" must be text";
      h.dataFiles[name] = text.get<std::string>();
    }
  }
  if (const json* save = f.Need("save")) {
    if (std::string e = ReadSave(*save, h.save); !e.empty()) return e;
  }
  return f.error;
}

// An end line only sets the end frame; the caller notices it by that value leaving -1 and does not
// store the event. For other lines the end frame is untouched. Touch events keep the event's
// default kind, Input, and only fill in its input part.
std::string ReadEvent(const json& o, ReplayEvent& e, long& endFrame) {
  Fields f{o};
  std::string kind;
  f.Text("e", kind);
  // Frames start at 1 in the file, which is why Finish never writes a smaller number.
  f.Whole("f", e.frame, 1, kMaxFrame);
  if (!f.error.empty()) return f.error;
  if (kind == "end") {
    endFrame = e.frame;
    return {};
  }
  if (kind == "down" || kind == "move" || kind == "up") {
    e.input.kind = kind == "down" ? eng::InputEvent::Down : kind == "move" ? eng::InputEvent::Move : eng::InputEvent::Up;
    f.Whole("id", e.input.id, -1, 1 << 20);
    f.Real("x", e.input.position.x, -1e7, 1e7);
    f.Real("y", e.input.position.y, -1e7, 1e7);
  } else if (kind == "key_down" || kind == "key_up") {
    e.input.kind = kind == "key_down" ? eng::InputEvent::KeyDown : eng::InputEvent::KeyUp;
    f.Whole("key", e.input.id, 0, kIntMax - 1);
  } else if (kind == "set_int") {
    e.kind = ReplayEvent::SetInt;
    f.Text("key", e.key);
    f.Whole("value", e.value, kIntMin, kIntMax);
  } else if (kind == "screen") {
    e.kind = ReplayEvent::Screen;
    f.Whole("w", e.width, 1, 1 << 16);
    f.Whole("h", e.height, 1, 1 << 16);
    f.Real("dpi", e.dpi, 1.0, 10000.0);
  } else {
    return "unknown event \"" + kind + "\"";
  }
  return f.error;
}

// --- Pins -------------------------------------------------------------------------------------

long long gClockMs = 0;

// The wall clock a recorded session reads: its start plus the game's real time, which the fixed
// step makes the same on every replay.
std::chrono::system_clock::time_point PinnedClock() {
  // Without a world the clock stands at the start time. With one it moves by game time: a start of
  // 1000000 ms and 2.5 s of real time gives 1002500 ms.
  eng::World* w = eng::World::TryCurrent();
  const double ms = double(gClockMs) + (w ? w->time().realtime * 1000.0 : 0.0);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}

// No value means the file could not be opened; an empty file gives an empty text. Pin keeps that
// difference in the header.
std::optional<std::string> FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Sets the listed keys and removes nothing, so the save matches the recorded one only if the
// folder held no other keys before.
void Restore(const std::vector<eng::PreferenceEntry>& save) {
  for (const eng::PreferenceEntry& e : save) {
    switch (e.type) {
      case eng::PreferenceEntry::Type::Int: eng::Preferences::SetInt(e.key, e.i); break;
      case eng::PreferenceEntry::Type::Float: eng::Preferences::SetFloat(e.key, e.f); break;
      case eng::PreferenceEntry::Type::String: eng::Preferences::SetString(e.key, e.s); break;
    }
  }
}

}  // namespace

// The field names and types mirror ReadHeader, which needs each of them, so a new field has to be
// added in both places. The dump has no indentation and escapes line breaks inside texts, so even
// a whole settings file stays on one line.
std::string HeaderLine(const ReplayHeader& h) {
  // Stays an explicit null when nobody but the player played; leaving the key out would make the
  // header unreadable.
  json bot = nullptr;
  if (h.bot) bot = {{"style", h.bot->style}, {"levels", h.bot->levels}, {"level_timeout", h.bot->levelTimeout}};
  json o{{"glowrun_replay", kReplayFormat},
         {"version", h.version},
         {"seed", h.seed},
         {"step", h.step},
         {"online", h.online},
         {"clock_ms", h.clockMs},
         {"screen_width", h.screenWidth},
         {"screen_height", h.screenHeight},
         {"dpi", h.dpi},
         {"fast_start", h.fastStart},
         {"bot", bot},
         {"user_settings", h.userSettings ? json(*h.userSettings) : json(nullptr)},
         {"data_files", h.dataFiles},
         {"save", SaveJson(h.save)}};
  return o.dump();
}

// Writes just the fields ReadEvent asks for with that kind. Keys and touches share the same id
// member in memory but are stored as "key" and "id".
std::string EventLine(const ReplayEvent& e) {
  json o;
  switch (e.kind) {
    case ReplayEvent::Input:
      o = {{"f", e.frame}, {"e", KindName(e.input.kind)}};
      if (e.input.kind == eng::InputEvent::KeyDown || e.input.kind == eng::InputEvent::KeyUp) {
        o["key"] = e.input.id;
      } else {
        o["id"] = e.input.id;
        o["x"] = e.input.position.x;
        o["y"] = e.input.position.y;
      }
      break;
    case ReplayEvent::SetInt: o = {{"f", e.frame}, {"e", "set_int"}, {"key", e.key}, {"value", e.value}}; break;
    case ReplayEvent::Screen:
      o = {{"f", e.frame}, {"e", "screen"}, {"w", e.width}, {"h", e.height}, {"dpi", e.dpi}};
      break;
  }
  return o.dump();
}

std::string ReadReplay(const std::string& path, Replay& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "replay " + path + ": cannot be read (" + std::strerror(errno) + ")";
  // Clears what the caller had, so a reused object does not mix two sessions.
  out = {};
  std::string text;
  long line = 0;
  bool header = false;
  auto at = [&](const std::string& why) { return "replay " + path + ", line " + std::to_string(line) + ": " + why; };
  while (std::getline(in, text)) {
    ++line;
    // Only a blank line at the very end is let through; one in the middle is refused as not JSON.
    if (text.empty() && in.peek() == EOF) break;  // the newline after the last line
    // With exceptions turned off, a bad line gives a discarded value, which the next check turns
    // into a message with the line number.
    json o = json::parse(text, nullptr, false);
    if (o.is_discarded()) return at("not JSON");
    if (!o.is_object()) return at("not a JSON object");
    if (!header) {
      if (std::string e = ReadHeader(o, out.header); !e.empty()) return at(e);
      header = true;
      continue;
    }
    if (out.endFrame >= 0) return at("an event after the end line");
    ReplayEvent e;
    if (std::string why = ReadEvent(o, e, out.endFrame); !why.empty()) return at(why);
    if (out.endFrame >= 0) {
      // An end on the same frame as the last event is fine; only an earlier one is refused.
      if (!out.events.empty() && out.endFrame < out.events.back().frame) return at("the end comes before the last event");
      continue;
    }
    // Equal frames are allowed and keep their order in the file. The playback loops move forward
    // only and stop at the first later event, so an event out of order would be lost or delay
    // others.
    if (!out.events.empty() && e.frame < out.events.back().frame) return at("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(out.events.back().frame));
    out.events.push_back(std::move(e));
  }
  if (!header) return "replay " + path + ": the file is empty";
  return {};
}

// --- The session ------------------------------------------------------------------------------

// The platform the loop sees: the real one's frames, with the tape's events.
class SessionTape::Platform final : public eng::Platform {
 public:
  // The tape owns this object and both references are kept, so the inner platform has to outlive
  // the loop that uses it.
  Platform(SessionTape& tape, eng::Platform& inner) : tape_(tape), inner_(inner) {}
  const char* Name() const override { return inner_.Name(); }
  bool IsHeadless() const override { return inner_.IsHeadless(); }
  double Now() override { return inner_.Now(); }
  void Present() override { inner_.Present(); }
  // Comes from the header in both modes, so game time, and the pinned clock built on it, advances
  // equally in recording and replay.
  double FixedFrameSeconds() const override { return tape_.header_.step; }

  bool PumpEvents(eng::InputState& input) override {
    const long frame = eng::World::Current().time().frameCount;
    if (!tape_.replaying()) {
      const bool open = inner_.PumpEvents(input);
      // The real platform has filled the input first; what waits there is then written under the
      // current frame, the number at which a replay feeds it again.
      for (const eng::InputEvent& e : input.Waiting()) tape_.Write(EventLine({.frame = frame, .input = e}));
      if (eng::Screen::width() != width_ || eng::Screen::height() != height_) {
        width_ = eng::Screen::width(), height_ = eng::Screen::height();
        tape_.Write(EventLine({.kind = ReplayEvent::Screen, .frame = frame, .width = width_, .height = height_,
                               .dpi = eng::Screen::dpi()}));
      }
      return open;
    }
    // The window still answers its close button; what the player does in it is not the game's.
    eng::InputState ignored;
    const bool open = inner_.PumpEvents(ignored);
    const std::vector<ReplayEvent>& events = tape_.replay_.events;
    // Walks a cursor up to the current frame. With events at frames 3, 5, 5 and 9, the call at
    // frame 5 feeds both fives and stops before the nine. SetInt events are passed over here,
    // since AfterFrame makes them with a cursor of its own.
    for (; tape_.next_ < events.size() && events[tape_.next_].frame <= frame; ++tape_.next_) {
      const ReplayEvent& e = events[tape_.next_];
      // An event whose frame has already gone by is dropped, not fed late.
      if (e.frame < frame) continue;
      if (e.kind == ReplayEvent::Input) input.Feed(e.input);
      // A real window keeps its own size, so recorded size changes are applied only without one.
      if (e.kind == ReplayEvent::Screen && inner_.IsHeadless()) eng::Screen::Set(e.width, e.height, e.dpi);
    }
    return open;
  }

 private:
  SessionTape& tape_;
  eng::Platform& inner_;
  // Read when the object is made, so only later changes become events; the starting size belongs
  // to the header. Wrap should therefore come after the screen has its starting size.
  int width_ = eng::Screen::width(), height_ = eng::Screen::height();
};

// Truncates an existing file at that path. Nothing is written yet: Pin completes the header and
// writes it. Returns null, with the reason in error, when the file cannot be opened.
std::unique_ptr<SessionTape> SessionTape::Record(const std::string& path, ReplayHeader header, std::string& error) {
  std::unique_ptr<SessionTape> tape(new SessionTape);
  tape->path_ = path;
  tape->header_ = std::move(header);
  tape->writer_ = std::fopen(path.c_str(), "w");
  if (!tape->writer_) {
    error = "cannot write the replay " + path + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return tape;
}

std::unique_ptr<SessionTape> SessionTape::Play(std::string path, Replay replay) {
  std::unique_ptr<SessionTape> tape(new SessionTape);
  tape->path_ = std::move(path);
  // Copied before the next line moves the replay away; the other order would read a moved-from
  // header.
  tape->header_ = replay.header;
  tape->replay_ = std::move(replay);
  return tape;
}

SessionTape::~SessionTape() {
  if (writer_) std::fclose(writer_);
}

long SessionTape::frames() const {
  if (!replaying()) return -1;
  if (replay_.endFrame >= 0) return replay_.endFrame;
  // A recording cut short (a crash): play to a second past its last event.
  const long last = replay_.events.empty() ? 0 : replay_.events.back().frame;
  // With the last event at frame 600 and a step of 1/60, this is 600 + 60 = 660 frames; with no
  // events it is 60.
  return last + static_cast<long>(std::lround(1.0 / header_.step));
}

void SessionTape::Write(const std::string& line) {
  if (!writer_ || writeFailed_) return;
  // Each line goes out at once: a session that crashes keeps what led to it.
  if (std::fprintf(writer_, "%s\n", line.c_str()) < 0 || std::fflush(writer_) != 0) {
    // After one failure nothing more is written and the error is logged once. The file stays open,
    // so the session still counts as a recording and does not turn into a replay halfway.
    writeFailed_ = true;
    eng::Log::Error("replay ", path_, ": cannot write (", std::strerror(errno), "); the rest of the session is not recorded");
  }
}

// Recording fills the header from the machine and replaying puts the header back on the machine;
// from the settings on, both take the same steps from the same header. The data folder must be set
// by now, since its path is used for reading and writing.
void SessionTape::Pin(bool window) {
  // Dates the save keeps are written in the local time zone.
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed TZ at once.
  tzset();
  if (!replaying()) {
    header_.version = eng::Application::version();
    header_.clockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    header_.userSettings = FileText(eng::Paths::ConfigDir() + "/settings.json");
    // The save must be taken before the session changes it, as a replay starts from exactly these
    // entries.
    header_.save = eng::Preferences::Entries();
    for (const std::string& name : kReplayDataFiles)
      if (auto text = FileText(eng::Paths::DataDir() + "/" + name)) header_.dataFiles[name] = *text;
    // Has to be the first line written, because ReadReplay takes line one as the header.
    Write(HeaderLine(header_));
  } else {
    Restore(header_.save);
    for (const auto& [name, text] : header_.dataFiles)
      std::ofstream(eng::Paths::DataDir() + "/" + name, std::ios::binary | std::ios::trunc) << text;
    if (!window) {
      eng::Screen::Set(header_.screenWidth, header_.screenHeight, header_.dpi);
    } else if (eng::Screen::width() != header_.screenWidth || eng::Screen::height() != header_.screenHeight) {
      eng::Log::Warning("replay ", path_, ": recorded at ", header_.screenWidth, "x", header_.screenHeight,
                        " pixels, played at ", eng::Screen::width(), "x", eng::Screen::height(),
                        "; the touches may miss (--headless plays it at its own size)");
    }
  }
  // The player's settings file as it was when the session was recorded, and nothing newer.
  std::string userFile;
  // A replay writes the recorded text to a file of its own in the data folder, so the settings
  // file in the player's config folder is neither read nor overwritten.
  if (header_.userSettings) {
    userFile = eng::Paths::DataDir() + "/replay-settings.json";
    if (replaying()) std::ofstream(userFile, std::ios::binary | std::ios::trunc) << *header_.userSettings;
    else userFile = eng::Paths::ConfigDir() + "/settings.json";
  }
  eng::Settings::LoadFiles(eng::Paths::DataFile("settings.json"), userFile);

  eng::Random::InitState(header_.seed);
  eng::Application::ForceReachability(header_.online ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : eng::NetworkReachability::NotReachable);
  // Set before the clocks are swapped in, because PinnedClock adds game time to this value and
  // would otherwise count from zero.
  gClockMs = header_.clockMs;
  FirebaseAnalyticsController::Now = PinnedClock;
  GoogleMobileAdsController::Now = PinnedClock;
  services::RemoteConfig::PinForReplay(PinnedClock);
}

// The returned reference is valid while the tape lives and until Wrap is called again, which
// replaces the object.
eng::Platform& SessionTape::Wrap(eng::Platform& inner) {
  platform_ = std::make_unique<Platform>(*this, inner);
  return *platform_;
}

// Recorded bot writes are made after the frame's step, apart from the input, which is fed before
// it. The frame passed in must count like the world's frame count that BotWrite recorded, because
// a write whose number is already past is skipped.
void SessionTape::AfterFrame(long frame) {
  if (!replaying()) return;
  const std::vector<ReplayEvent>& events = replay_.events;
  for (; nextWrite_ < events.size() && events[nextWrite_].frame <= frame; ++nextWrite_)
    if (events[nextWrite_].kind == ReplayEvent::SetInt && events[nextWrite_].frame == frame)
      eng::Preferences::SetInt(events[nextWrite_].key, events[nextWrite_].value);
}

void SessionTape::BotWrite(const std::string& key, int value) {
  if (replaying()) return;  // the file's own set_int makes it
  eng::Preferences::SetInt(key, value);
  eng::World* w = eng::World::TryCurrent();
  Write(EventLine({.kind = ReplayEvent::SetInt, .frame = w ? w->time().frameCount : 0, .key = key, .value = value}));
}

// To be called last: ReadReplay refuses any event after the end line. Both modes print the same
// fields, so the level and coins of a recording and its replay can be compared directly.
void SessionTape::Finish(long frames) {
  if (!replaying()) Write(json{{"f", std::max(frames, 1L)}, {"e", "end"}}.dump());
  json o{{"session", replaying() ? "replayed" : "recorded"},
         {"file", path_},
         {"frames", frames},
         {"level", eng::Preferences::GetInt(Helper::LEVEL, 0)},
         {"coins", eng::Preferences::GetInt(Helper::COIN, 0)}};
  std::printf("%s\n", o.dump().c_str());
  std::fflush(stdout);
}
