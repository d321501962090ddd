/*
 * Turns levels.json into a list of level plans and one set of generator tables, logging each
 * problem instead of throwing. LoadLevelTables puts the fallback tables in place first, then opens
 * the document and reads the two parts separately, so bad plans do not cost the generator its
 * tables, nor the reverse. The small readers return an empty string for success or the text of
 * what is wrong, and their callers add the entry's name and log it through Report.
 * ShippedLevelTables keeps one loaded result, and ApplyGeneratorTables hands such tables to a
 * generator.
 */
#include "content/level/LevelTables.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/DataLoader.h"
#include "eng/core/Log.h"
#include "level/RandomDataLevel.h"

namespace content {

namespace {

using Json = nlohmann::json;

// Every problem is one line "<file>: <entry>: <problem>".
struct Report {
  std::string file;
  // Only logs. What is used instead is up to the caller, which has to return or fall back after
  // calling this.
  void Fail(std::string_view entry, std::string_view problem) const { eng::Log::Error(file, ": ", entry, ": ", problem); }
};

// Gives the parsed document only when its top level is an object, so callers may look up keys
// without testing the type again. Both failures are already logged when nullopt comes back.
std::optional<Json> Open(const Report& r) {
  std::ifstream in(r.file, std::ios::binary);
  if (!in) {
    r.Fail("(file)", "cannot be read; the built-in plans of the first levels are played, the generator uses its safe table");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text comes back as a discarded value, which the next test turns
  // into the same error as a wrong top-level type.
  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.Fail("(file)", "is not a JSON object; the built-in plans of the first levels are played, the generator uses its safe table");
    return std::nullopt;
  }
  return doc;
}

// Reads a list of enumeration names; "" when it read them, else what is wrong.
template <class E, class FromName>
std::string Names(const Json& v, FromName fromName, const char* kind, std::vector<E>& out) {
  // An empty list is accepted here and leaves out empty. On a failure part way, out keeps the
  // names read before the bad one, so a caller must not use it when the returned text is not
  // empty.
  if (!v.is_array()) return "is not a list";
  out.clear();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) return "entry " + std::to_string(i) + " is not a text";
    auto value = fromName(v[i].get<std::string>());
    if (!value) return "entry " + std::to_string(i) + " \"" + v[i].get<std::string>() + "\" is not " + kind;
    out.push_back(*value);
  }
  return {};
}

// Reads whole numbers that run parallel to a list of candidates: entry i belongs to candidate i.
// That is why the length must match exactly, and why the candidates have to be read first to
// supply expected.
std::string Counts(const Json& v, std::size_t expected, std::vector<int>& out) {
  if (!v.is_array()) return "is not a list";
  if (v.size() != expected)
    return "has " + std::to_string(v.size()) + " entries, one per candidate (" + std::to_string(expected) + ") expected";
  out.clear();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Tested as long long before the narrowing to int below; the upper bound of 1000000 keeps that
    // conversion exact and sums of the counts small.
    if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 1000000)
      return "entry " + std::to_string(i) + " is not a whole number from 0 up";
    out.push_back(v[i].get<int>());
  }
  return {};
}

// A table of rows by class name, each a text of '0' and '1' in declaration order.
template <std::size_t N>
std::string Matrix(const Json& v, const std::array<std::string_view, N>& names, std::array<std::array<bool, N>, N>& out) {
  if (!v.is_object()) return "is not an object of rows";
  // Walks the known names rather than the rows in the file, so each class must have a row, the
  // rows may stand in any order, and rows with other names are ignored.
  for (std::size_t a = 0; a < N; ++a) {
    auto it = v.find(std::string(names[a]));
    if (it == v.end()) return "has no row \"" + std::string(names[a]) + "\"";
    if (!it->is_string() || it->get<std::string>().size() != N)
      return "row \"" + std::string(names[a]) + "\" is not a text of " + std::to_string(N) + " '0' or '1'";
    const std::string row = it->get<std::string>();
    for (std::size_t b = 0; b < N; ++b) {
      if (row[b] != '0' && row[b] != '1')
        return "row \"" + std::string(names[a]) + "\" is not a text of " + std::to_string(N) + " '0' or '1'";
      // Row a, character b fills out[a][b]. With three classes, the text "010" in the first row
      // sets only out[0][1].
      out[a][b] = row[b] == '1';
    }
  }
  return {};
}

// Appends plans to data until the first bad entry. The plans before it stay, and one error line
// covers that entry and all that follow it.
void ReadPlans(const Report& r, const Json& doc, LevelData& data) {
  auto it = doc.find("levelDesigns");
  if (it == doc.end() || !it->is_array()) {
    r.Fail("levelDesigns", "missing or not a list; every level is drawn");
    return;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    const std::string name = "levelDesigns[" + std::to_string(i) + "]";
    LevelDesign plan;
    std::string problem;
    if (!entry.is_object()) {
      problem = "is not an object";
    } else {
      // LevelIndex is optional: without it the plan keeps the default of LevelDesign. Only a value
      // of the wrong type is a problem.
      if (auto index = entry.find("LevelIndex"); index != entry.end()) {
        if (index->is_number_integer())
          plan.LevelIndex = index->get<int>();
        else
          problem = "field \"LevelIndex\" is not a whole number";
      }
      auto lower = entry.find("platforms");
      // The first problem found is the one reported. The tests of problem.empty() also guard the
      // lookup: lower is dereferenced below only when the field was found.
      if (problem.empty() && lower == entry.end()) problem = "missing field \"platforms\"";
      if (problem.empty()) {
        problem = Names<RoadClass>(*lower, RoadClassFromName, "a road class", plan.platforms);
        if (!problem.empty()) problem = "field \"platforms\" " + problem;
      }
      if (auto upper = entry.find("UpperPlatform"); problem.empty() && upper != entry.end()) {
        problem = Names<UpperRoadClass>(*upper, UpperRoadClassFromName, "an upper road class", plan.UpperPlatform);
        if (!problem.empty()) problem = "field \"UpperPlatform\" " + problem;
      }
      if (problem.empty()) {
        bool ramp = false;
        // A launch ramp and an upper road need each other, so a plan with just one of them is
        // refused. One ramp anywhere in platforms is enough.
        for (RoadClass c : plan.platforms) ramp |= c == RoadClass::ToTheMoon;
        if (ramp && plan.UpperPlatform.empty()) problem = "has a launch ramp but no upper road to land on";
        if (!ramp && !plan.UpperPlatform.empty()) problem = "has an upper road but no launch ramp";
      }
    }
    if (!problem.empty()) {
      r.Fail(name, problem + "; the plans stop before this entry (its level and later ones are drawn)");
      return;
    }
    data.levelDesigns.push_back(std::move(plan));
  }
}

// "" when the generator's tables were read, else the entry and what is wrong with it.
std::pair<std::string, std::string> ReadGenerator(const Json& g, GeneratorTables& t) {
  // May leave t half filled when it fails, so the caller passes a scratch object and takes it over
  // only on success.
  if (!g.is_object()) return {"generator", "is not an object"};
  auto field = [&](const char* key) -> const Json* {
    auto it = g.find(key);
    return it == g.end() ? nullptr : &*it;
  };
  const char* keys[] = {"Class", "Ratio", "RepeatTimeLeft", "RoadConnectAble", "UClass", "URatio", "URepeatTimeLeft",
                        "UpperRoadConnectAble", "ModulCount"};
  // All keys are checked up front, which is what allows the reads below to dereference field()
  // without a null test.
  for (const char* key : keys)
    if (!field(key)) return {std::string("generator.") + key, "missing"};
  std::string p;
  auto at = [](const char* key) { return std::string("generator.") + key; };
  // Class comes before Ratio and RepeatTimeLeft because its size is the length they must have;
  // UClass plays the same part for URatio and URepeatTimeLeft.
  if (!(p = Names<RoadClass>(*field("Class"), RoadClassFromName, "a road class", t.Class)).empty()) return {at("Class"), p};
  if (!(p = Counts(*field("Ratio"), t.Class.size(), t.Ratio)).empty()) return {at("Ratio"), p};
  if (!(p = Counts(*field("RepeatTimeLeft"), t.Class.size(), t.RepeatTimeLeft)).empty()) return {at("RepeatTimeLeft"), p};
  if (!(p = Matrix(*field("RoadConnectAble"), kRoadClassNames, t.RoadConnectAble)).empty()) return {at("RoadConnectAble"), p};
  if (!(p = Names<UpperRoadClass>(*field("UClass"), UpperRoadClassFromName, "an upper road class", t.UClass)).empty())
    return {at("UClass"), p};
  if (!(p = Counts(*field("URatio"), t.UClass.size(), t.URatio)).empty()) return {at("URatio"), p};
  if (!(p = Counts(*field("URepeatTimeLeft"), t.UClass.size(), t.URepeatTimeLeft)).empty()) return {at("URepeatTimeLeft"), p};
  if (!(p = Matrix(*field("UpperRoadConnectAble"), kUpperRoadClassNames, t.UpperRoadConnectAble)).empty())
    return {at("UpperRoadConnectAble"), p};
  const Json& count = *field("ModulCount");
  if (!count.is_number_integer() || count.get<long long>() < 1 || count.get<long long>() > 100)
    return {at("ModulCount"), "is not a whole number from 1 to 100"};
  t.ModulCount = count.get<int>();
  // The draw needs enough uses of drawable classes to fill every position.
  long long uses = 0;
  // Classes with a ratio of 0 do not count towards the total. Ratios {1, 0} with repeats {3, 9}
  // give 3 uses, which is enough for a ModulCount of 3 but not of 4.
  for (std::size_t i = 0; i < t.Class.size(); ++i)
    if (t.Ratio[i] > 0) uses += t.RepeatTimeLeft[i];
  if (uses < t.ModulCount)
    return {at("RepeatTimeLeft"), "the classes with a weight can be used " + std::to_string(uses) +
                                      " times in all, fewer than ModulCount (" + std::to_string(t.ModulCount) + ")"};
  return {};
}

}  // namespace

// The one class may be used 5 times for 5 positions, so these tables meet the same total that
// ReadGenerator asks of the file.
GeneratorTables FallbackGeneratorTables() {
  GeneratorTables t;
  t.Class = {RoadClass::Straight1};
  t.Ratio = {1};
  t.RepeatTimeLeft = {5};
  t.RoadConnectAble[0][0] = true;
  t.UClass = {UpperRoadClass::UpperStraight1};
  t.URatio = {1};
  t.URepeatTimeLeft = {1};
  t.UpperRoadConnectAble[0][0] = true;
  t.ModulCount = 5;
  return t;
}

// These plans do not pass through ReadPlans, so its ramp rule has to be kept by hand: level 7 is
// the only one with ToTheMoon and the only one with an upper list.
LevelData BuiltInPlans() {
  using R = RoadClass;
  using U = UpperRoadClass;
  LevelData data;
  data.levelDesigns = {
      {1, {R::Straight1, R::Straight1, R::Straight1}, {}},
      {2, {R::Straight1, R::Jump, R::Straight1, R::Curve, R::Straight1}, {}},
      {3, {R::Straight1, R::SlopeUp, R::Straight1, R::Line, R::Straight1}, {}},
      {4, {R::Straight1, R::Diameter, R::Straight1, R::SlopeDown, R::Straight1}, {}},
      {5, {R::Straight1, R::Glass, R::Straight1, R::Straight2, R::Straight1}, {}},
      {6, {R::Straight1, R::Curve, R::Jump, R::Straight1, R::Diameter, R::Glass, R::Straight1}, {}},
      {7, {R::Straight1, R::Straight1, R::ToTheMoon, R::Straight1, R::Curve, R::Straight1, R::Straight1},
       {U::UpperStraight1, U::Jump, U::UpperStraight1}},
  };
  return data;
}

LevelTables LoadLevelTables(const std::string& path) {
  Report r{path};
  LevelTables tables;
  // Set before anything can fail, so each early return below leaves usable generator tables.
  tables.generator = FallbackGeneratorTables();
  std::optional<Json> doc = Open(r);
  if (!doc) {
    *tables.plans = BuiltInPlans();
    return tables;
  }
  // Once the document has opened, the built-in plans are no longer used: a missing or bad
  // levelDesigns leaves the list empty or short.
  ReadPlans(r, *doc, *tables.plans);
  auto g = doc->find("generator");
  if (g == doc->end()) {
    r.Fail("generator", "missing; the generator uses its safe table");
    return tables;
  }
  // Read into a separate object so that a failure half way cannot mix file values with the
  // fallback ones.
  GeneratorTables read;
  auto [entry, problem] = ReadGenerator(*g, read);
  if (!problem.empty())
    r.Fail(entry, problem + "; the generator uses its safe table");
  else
    tables.generator = std::move(read);
  return tables;
}

const LevelTables& ShippedLevelTables() {
  // Loaded on the first call, so its errors are logged once and later edits to the file are not
  // seen. The const does not reach through the plans pointer: a change made to *plans shows for
  // everyone who holds these tables.
  static const LevelTables tables = LoadLevelTables(DataPath("levels.json"));
  return tables;
}

// Sets the lists together because they are matched by index: Ratio[i] and RepeatTimeLeft[i] belong
// to Class[i], and likewise for the upper road. Replacing just one of them would break that match.
void ApplyGeneratorTables(RandomDataLevel& generator, const GeneratorTables& t) {
  generator.Class = t.Class;
  generator.Ratio = t.Ratio;
  generator.RepeatTimeLeft = t.RepeatTimeLeft;
  generator.RoadConnectAble = t.RoadConnectAble;
  generator.UClass = t.UClass;
  generator.URatio = t.URatio;
  generator.URepeatTimeLeft = t.URepeatTimeLeft;
  generator.UpperRoadConnectAble = t.UpperRoadConnectAble;
  generator.ModulCount = t.ModulCount;
}

}  // namespace content
