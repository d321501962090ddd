#include "dialogue/DialogueUtility.h"

#include <pcre2.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "eng/core/Log.h"

namespace {

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct CompileContextFree {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// One tag pattern, compiled once; `code` stays null when it did not compile, and then the tag kind
// is left in the text.
struct TagPattern {
  std::string source;
  std::unique_ptr<pcre2_code, CodeFree> code;
  uint32_t group = 0;  // number of the named value group, 0 for none

  TagPattern(std::string src, const char* groupName) : source(std::move(src)) {
    std::unique_ptr<pcre2_compile_context, CompileContextFree> context(pcre2_compile_context_create(nullptr));
    // "Same line" must not depend on how the system's PCRE2 was built.
    if (context) pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), 0, &error, &errorOffset,
                             context.get()));
    if (!code) {
      eng::Log::Error("Dialogue tag pattern ", source, " does not compile at offset ", errorOffset, ": ",
                      ErrorText(error));
      return;
    }
    if (groupName) {
      int number = pcre2_substring_number_from_name(code.get(), reinterpret_cast<PCRE2_SPTR>(groupName));
      if (number > 0) group = static_cast<uint32_t>(number);
    }
  }
};

struct TagPatterns {
  TagPattern pause;
  TagPattern speed;
  TagPattern animStart;
  TagPattern animEnd;
};

// Calls `onMatch(start, value)` for every match in text order and returns the text without the
// matches. A failed match is logged and ends the scan: the tags found so far are still removed
// and their commands kept, the rest of the text stays as it is.
template <class OnMatch>
std::string StripTags(const TagPattern& pattern, std::string_view text, OnMatch&& onMatch) {
  if (!pattern.code) return std::string(text);
  std::unique_ptr<pcre2_match_data, MatchDataFree> data(
      pcre2_match_data_create_from_pattern(pattern.code.get(), nullptr));
  if (!data) {
    eng::Log::Error("Dialogue tag scan skipped for ", pattern.source, ": out of memory");
    return std::string(text);
  }
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t offset = 0;
  while (offset <= text.size()) {
    int rc = pcre2_match(pattern.code.get(), subject, text.size(), offset, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      eng::Log::Error("Dialogue tag scan stopped for ", pattern.source, " at byte ", offset, ": ", ErrorText(rc));
      break;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    std::size_t start = ovector[0];
    std::size_t end = ovector[1];
    std::string_view value;
    if (pattern.group > 0 && static_cast<uint32_t>(rc) > pattern.group &&
        ovector[2 * pattern.group] != PCRE2_UNSET) {
      std::size_t valueStart = ovector[2 * pattern.group];
      value = text.substr(valueStart, ovector[2 * pattern.group + 1] - valueStart);
    }
    onMatch(start, value);
    out.append(text.substr(copied, start - copied));
    copied = end;
    // None of the tag patterns can match empty text; the guard keeps the scan finite regardless.
    offset = end > start ? end : end + 1;
  }
  out.append(text.substr(copied));
  return out;
}

const TagPatterns& Patterns() {
  static const TagPatterns patterns{
      TagPattern("<p:(?<pause>" + std::string(DialogueUtility::REMAINDER_REGEX) + ")>", "pause"),
      TagPattern("<sp:(?<speed>" + std::string(DialogueUtility::REMAINDER_REGEX) + ")>", "speed"),
      TagPattern("<anim:(?<anim>" + std::string(DialogueUtility::REMAINDER_REGEX) + ")>", "anim"),
      TagPattern("</anim>", nullptr),
  };
  return patterns;
}

std::string_view TrimSpaces(std::string_view text) {
  constexpr std::string_view kSpaces = " \t";
  std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The whole value must be one finite decimal number ("40", "12.5", "+3e1"); the reading ignores the
// C locale, so a German system still reads "12.5".
bool ParseSpeed(std::string_view text, float& value) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return error == std::errc() && stop == end && std::isfinite(value);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

constexpr float kDefaultSpeed = 150.0f;

}  // namespace

std::vector<DialogueCommand> DialogueUtility::ProcessInputString(std::string_view message,
                                                                 std::string& processedMessage) {
  std::vector<DialogueCommand> result;
  // Each step works on its own copy, so `message` may alias `processedMessage`.
  std::string text = HandlePauseTags(message, result);
  text = HandleSpeedTags(text, result);
  text = HandleAnimStartTags(text, result);
  text = HandleAnimEndTags(text, result);
  processedMessage = std::move(text);
  return result;
}

std::string DialogueUtility::HandlePauseTags(std::string_view message, std::vector<DialogueCommand>& result) {
  return StripTags(Patterns().pause, message, [&](std::size_t start, std::string_view name) {
    float seconds = 0.0f;
    bool known = false;
    for (const auto& [entry, value] : pauseDictionary) {
      if (entry == name) {
        seconds = value;
        known = true;
        break;
      }
    }
    // A typo in one tag should not cost the whole message: no pause, and say which tag.
    if (!known) eng::Log::Error("Unknown pause name: ", name);
    result.push_back({.position = VisibleCharactersUpToIndex(message, start),
                      .type = DialogueCommandType::Pause,
                      .floatValue = seconds});
  });
}

std::string DialogueUtility::HandleSpeedTags(std::string_view message, std::vector<DialogueCommand>& result) {
  return StripTags(Patterns().speed, message, [&](std::size_t start, std::string_view text) {
    float speed = kDefaultSpeed;
    if (!ParseSpeed(text, speed)) {
      eng::Log::Warning("Invalid text speed: ", text, " (using ", kDefaultSpeed, ")");
      speed = kDefaultSpeed;
    }
    result.push_back({.position = VisibleCharactersUpToIndex(message, start),
                      .type = DialogueCommandType::TextSpeedChange,
                      .floatValue = speed});
  });
}

std::string DialogueUtility::HandleAnimStartTags(std::string_view message, std::vector<DialogueCommand>& result) {
  return StripTags(Patterns().animStart, message, [&](std::size_t start, std::string_view name) {
    result.push_back({.position = VisibleCharactersUpToIndex(message, start),
                      .type = DialogueCommandType::AnimStart,
                      .textAnimValue = GetTextAnimationType(name)});
  });
}

std::string DialogueUtility::HandleAnimEndTags(std::string_view message, std::vector<DialogueCommand>& result) {
  return StripTags(Patterns().animEnd, message, [&](std::size_t start, std::string_view) {
    result.push_back({.position = VisibleCharactersUpToIndex(message, start), .type = DialogueCommandType::AnimEnd});
  });
}

TextAnimationType DialogueUtility::GetTextAnimationType(std::string_view stringVal) {
  static constexpr std::pair<std::string_view, TextAnimationType> kNames[] = {
      {"none", TextAnimationType::none},
      {"shake", TextAnimationType::shake},
      {"wave", TextAnimationType::wave},
  };
  std::string_view text = TrimSpaces(stringVal);
  for (const auto& [name, value] : kNames) {
    if (EqualsIgnoreCase(text, name)) return value;
  }
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int number = -1;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  if (!text.empty() && text.front() != '-' && error == std::errc() && stop == end && number >= 0 && number <= 2) {
    return static_cast<TextAnimationType>(number);
  }
  eng::Log::Error("Invalid Text Animation Type: ", stringVal);
  return TextAnimationType::none;
}

int DialogueUtility::VisibleCharactersUpToIndex(std::string_view message, std::size_t index) {
  if (index > message.size()) index = message.size();
  constexpr std::string_view kSprite = "sprite";
  int count = 0;
  bool inside = false;
  for (std::size_t i = 0; i < index; ++i) {
    char c = message[i];
    if (c == '<') {
      // (A word starting at the "<" itself can never be "sprite", so nothing counts here.)
      inside = true;
    } else if (c == '>') {
      inside = false;
    } else if (inside) {
      // An inline sprite draws as one character.
      if (i + kSprite.size() < index && message.substr(i, kSprite.size()) == kSprite) ++count;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // The label draws one quad per code point: UTF-8 continuation bytes add nothing.
      ++count;
    }
  }
  return count;
}
