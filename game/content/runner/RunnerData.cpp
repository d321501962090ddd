/*
 * Reads the runner's values from JSON over the built-in defaults and copies them onto the runner
 * and her camera. LoadRunnerTunables starts from a default RunnerTunables and lets a Reader
 * replace one field at a time, so a bad entry costs only that field. The order of the reads
 * matters, because some limits are checked against fields loaded before them. The overload without
 * a path keeps its last result, and the two Apply functions do the copying.
 */
#include "content/runner/RunnerData.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/DataLoader.h"
#include "eng/core/Log.h"
#include "eng/render/VirtualCamera.h"
#include "runner/PlayerController.h"

namespace content {

namespace {

using Json = nlohmann::json;

// The position in this list is the numeric value of the ease: EaseField indexes it with the enum
// and EaseByName casts the index back. It must keep the order of eng::Ease.
constexpr const char* kEaseNames[] = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",   "OutQuad",    "InOutQuad",    "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",   "InOutQuart", "InQuint",  "OutQuint",     "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",     "OutCirc",  "InOutCirc",  "InBack",       "OutBack",
    "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};

// Catches a name missing after the enum has grown, but not two names in the wrong order.
static_assert(std::size(kEaseNames) == static_cast<std::size_t>(eng::Ease::InOutBounce) + 1, "one name per ease");

// Ranges of the vectors and curve keys (world units, seconds, scale factors).
constexpr float kMaxCameraReach = 100;
constexpr float kMaxCurve = 100;

// Stream formatting drops trailing zeros, so 0.1 appears in messages as "0.1", where
// std::to_string would give "0.100000".
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// One file: every problem is one line "<file>: <key>: <problem>; keeping <value>".
class Reader {
 public:
  // Keeps a reference to doc, not a copy, so the document must outlive the Reader.
  Reader(std::string file, const Json& doc) : file_(std::move(file)), doc_(doc) {}

  void Fail(std::string_view key, std::string_view problem, std::string_view kept) const {
    eng::Log::Error(file_, ": ", key, ": ", problem, "; keeping ", kept);
  }

  // A number for `key` from `min` to `max`; `check` gives "" when the value also fits the
  // values read before it, else what is wrong with it.
  void Float(const char* key, float& out, float min, float max, const std::function<std::string(float)>& check = {}) const {
    // The current value of out serves both as the default and as the text of what is kept, so out
    // must be set before the call.
    const Json* v = Get(key, Number(out));
    if (!v) return;
    if (!v->is_number()) return Fail(key, "is not a number", Number(out));
    // Read wide: a value past the float range would turn into infinity on the way in.
    const double wide = v->get<double>();
    if (!(wide >= min && wide <= max)) return Fail(key, "is " + v->dump() + ", not from " + Number(min) + " to " + Number(max), Number(out));
    const float value = float(wide);
    if (check)
      if (std::string problem = check(value); !problem.empty()) return Fail(key, problem, Number(out));
    // Reached only when every test has passed; until here out still holds its old value.
    out = value;
  }

  void EaseField(const char* key, eng::Ease& out) const {
    const std::string kept = kEaseNames[static_cast<int>(out)];
    const Json* v = Get(key, kept);
    if (!v) return;
    // A local is used because EaseByName leaves its output unset when the name is unknown.
    eng::Ease ease;
    if (!v->is_string() || !EaseByName(v->get<std::string>(), ease))
      return Fail(key, "is not the name of an ease (\"OutQuad\", \"InExpo\", ...)", kept);
    out = ease;
  }

  // Takes the object to search as an argument because these vectors sit inside the camera block.
  // The name is what is looked up there, while key is the full name shown in errors.
  void Vector(const Json& object, const std::string& key, const char* name, eng::Vec3& out) const {
    const std::string kept = "(" + Number(out.x) + ", " + Number(out.y) + ", " + Number(out.z) + ")";
    auto it = object.find(name);
    if (it == object.end()) return Fail(key, "is missing", kept);
    // good stops the loop at the first bad element and keeps the indexing away from anything that
    // is not a list of three.
    bool good = it->is_array() && it->size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i)
      good = (*it)[i].is_number() && std::fabs((*it)[i].get<double>()) <= kMaxCameraReach;
    if (!good) return Fail(key, "is not three numbers from " + Number(-kMaxCameraReach) + " to " + Number(kMaxCameraReach), kept);
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  }

  // Keys [time, value] or [time, value, inTangent, outTangent], times rising.
  void CurveField(const char* key, eng::AnimationCurve& out) const {
    // The curve is replaced as a whole or not at all: keys gather in a local list, and one bad key
    // drops them all.
    const Json* v = Get(key, "the built-in curve");
    if (!v) return;
    std::vector<eng::CurveKey> keys;
    std::string problem = v->is_array() && !v->empty() ? "" : "is not a list of keys";
    for (std::size_t i = 0; problem.empty() && i < v->size(); ++i) {
      const Json& k = (*v)[i];
      bool good = k.is_array() && (k.size() == 2 || k.size() == 4);
      for (std::size_t j = 0; good && j < k.size(); ++j) good = k[j].is_number() && std::fabs(k[j].get<double>()) <= kMaxCurve;
      if (!good) {
        problem = "key " + std::to_string(i) + " is not [time, value] or [time, value, in, out] of numbers from " +
                  Number(-kMaxCurve) + " to " + Number(kMaxCurve);
        break;
      }
      eng::CurveKey ck{.time = k[0].get<float>(), .value = k[1].get<float>()};
      // A key of two numbers keeps the default tangents of CurveKey.
      if (k.size() == 4) {
        ck.inTangent = k[2].get<float>();
        ck.outTangent = k[3].get<float>();
      }
      // Equal times are refused too: with times 0, 0.35, 0.35 the error names key 2, as counting
      // starts at 0.
      if (!keys.empty() && ck.time <= keys.back().time) {
        problem = "key " + std::to_string(i) + " does not come after the one before it";
        break;
      }
      keys.push_back(ck);
    }
    if (!problem.empty()) return Fail(key, problem, "the built-in curve");
    out = eng::AnimationCurve(std::move(keys));
  }

  // Null means missing or not an object, and either has been logged already, so the caller just
  // skips the block.
  const Json* Object(const char* key) const {
    const Json* v = Get(key, "the built-in values");
    if (v && !v->is_object()) {
      Fail(key, "is not an object", "the built-in values");
      return nullptr;
    }
    return v;
  }

 private:
  // Logs a missing key itself, so callers return quietly on null. The pointer leads into doc_ and
  // is valid only as long as the document.
  const Json* Get(const char* key, std::string_view kept) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) {
      Fail(key, "is missing", kept);
      return nullptr;
    }
    return &*it;
  }

  std::string file_;
  const Json& doc_;
};


}  // namespace

// The match is exact, including upper and lower case. "OutQuad" is at index 5 and so becomes the
// ease with value 5; on false, out is left as it was.
bool EaseByName(const std::string& name, eng::Ease& out) {
  for (int i = 0; i < int(std::size(kEaseNames)); ++i)
    if (name == kEaseNames[i]) {
      out = static_cast<eng::Ease>(i);
      return true;
    }
  return false;
}

RunnerTunables LoadRunnerTunables(const std::string& path) {
  // Holds all the defaults from the start, so returning it early is a complete set of values.
  RunnerTunables t;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::Log::Error(path, ": (file): cannot be read; keeping the built-in runner values");
    return t;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Error(path, ": (file): is not a JSON object; keeping the built-in runner values");
    return t;
  }
  const Reader r(path, doc);
  // Ranges in world units (the road is 10 wide, its rails at ±5), seconds, degrees, pixels.
  r.Float("TurnLimit", t.TurnLimit, 0.5f, 5);
  r.Float("RotateLimit", t.RotateLimit, 1, 90);
  // Widened ranges must stay ranges.
  r.Float("AddToLimitTurnRoadTwo", t.AddToLimitTurnRoadTwo, -5, 5,
          [&t](float v) { return t.TurnLimit + v <= 0 ? "leaves no room with TurnLimit " + Number(t.TurnLimit) : ""; });
  // With a TurnLimit of 4, a value of -4 is refused because the sum is 0, while -3.5 leaves 0.5
  // and passes.
  r.Float("AddToLimitCurve", t.AddToLimitCurve, -5, 5,
          [&t](float v) { return t.TurnLimit + v <= 0 ? "leaves no room with TurnLimit " + Number(t.TurnLimit) : ""; });
  r.Float("TurnBlockOnWay", t.TurnBlockOnWay, 0, 5, [&t](float v) {
    // Needs TurnLimit and AddToLimitTurnRoadTwo to be read already. With 4 and -1 the half-width
    // is 3, so 3 is refused and 2.9 passes.
    const float half = t.TurnLimit + t.AddToLimitTurnRoadTwo;
    return v >= half ? "must be below the two-sided road's half-width " + Number(half) : "";
  });
  r.Float("minDisToPlay", t.minDisToPlay, 0, 1000);
  r.Float("dragReferenceWidth", t.dragReferenceWidth, 0, 100000);
  r.Float("smothTime", t.smothTime, 0, 5);
  r.Float("smoothTimeRotate", t.smoothTimeRotate, 0, 1);
  r.Float("JumpHeight", t.JumpHeight, 0, 20);
  r.Float("JumpTime", t.JumpTime, 0.05f, 10);
  r.EaseField("typeJump", t.typeJump);
  r.EaseField("typeFall", t.typeFall);
  r.Float("Step", t.Step, 0, 5);
  // Without a positive step the growth would never reach its end.
  r.Float("UpPerStep", t.UpPerStep, 0.01f, 5);
  r.CurveField("Curve", t.Curve);
  r.Float("UpWeightSpeed", t.UpWeightSpeed, 0, 1000);
  r.Float("MinWeight", t.MinWeight, 0, 1000);
  // Has to follow MinWeight. With MinWeight at 80, a MaxWeight of 50 is refused and the built-in
  // 100 stays.
  r.Float("MaxWeight", t.MaxWeight, 0, 1000,
          [&t](float v) { return v < t.MinWeight ? "is below MinWeight " + Number(t.MinWeight) : ""; });
  r.Float("DownWeightSpeed", t.DownWeightSpeed, 0, 10000);
  r.Float("weightCanJump", t.weightCanJump, 0, 1000);

  // Without this block all five camera values keep their defaults, and one error line covers them.
  if (const Json* cam = r.Object("RunnerCamera")) {
    r.Vector(*cam, "RunnerCamera.followOffset", "followOffset", t.cameraOffset);
    r.Vector(*cam, "RunnerCamera.lookAhead", "lookAhead", t.cameraLookAhead);
    // Keys inside the camera block are named with their block in the error line.
    auto field = [&](const char* key, float& out, float min, float max) {
      // Looks in the camera block, which Reader::Float cannot do because it searches the top level
      // of the document only.
      auto it = cam->find(key);
      const std::string name = std::string("RunnerCamera.") + key;
      if (it == cam->end()) return r.Fail(name, "is missing", Number(out));
      if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max))
        return r.Fail(name, "is not a number from " + Number(min) + " to " + Number(max), Number(out));
      out = it->get<float>();
    };
    field("fieldOfView", t.cameraFieldOfView, 10, 170);
    field("positionDamping", t.cameraDamping, 0, 10);
    field("followSideways", t.cameraFollowSideways, 0, 1);
  }
  return t;
}

RunnerTunables LoadRunnerTunables() {
  // Read once per data tree: the runner, her camera and every level's runner ask for it, and a
  // bad entry should be one line, not one per asker.
  static std::string readFrom;
  static RunnerTunables read;
  const std::string path = DataPath("runner.json");
  // The path is compared on each call, so a switch to another data folder loads again, while edits
  // to the same file go unnoticed.
  if (path != readFrom) {
    read = LoadRunnerTunables(path);
    readFrom = path;
  }
  // Returned by value, so a caller may change its copy without touching the kept one.
  return read;
}

// Copies the steering, jump, growth and weight values only; the camera values in t go through
// ApplyRunnerCamera. A new tunable needs a line here as well as a read in LoadRunnerTunables.
void ApplyRunnerTunables(PlayerController& runner, const RunnerTunables& t) {
  runner.TurnLimit = t.TurnLimit;
  runner.RotateLimit = t.RotateLimit;
  runner.TurnBlockOnWay = t.TurnBlockOnWay;
  runner.AddToLimitTurnRoadTwo = t.AddToLimitTurnRoadTwo;
  runner.AddToLimitCurve = t.AddToLimitCurve;
  runner.minDisToPlay = t.minDisToPlay;
  runner.dragReferenceWidth = t.dragReferenceWidth;
  runner.smothTime = t.smothTime;
  runner.smoothTimeRotate = t.smoothTimeRotate;
  runner.JumpHeight = t.JumpHeight;
  runner.JumpTime = t.JumpTime;
  runner.typeJump = t.typeJump;
  runner.typeFall = t.typeFall;
  runner.Step = t.Step;
  runner.UpPerStep = t.UpPerStep;
  runner.Curve = t.Curve;
  runner.UpWeightSpeed = t.UpWeightSpeed;
  runner.MinWeight = t.MinWeight;
  runner.MaxWeight = t.MaxWeight;
  runner.DownWeightSpeed = t.DownWeightSpeed;
  runner.weightCanJump = t.weightCanJump;
  // The range the first frame would set, so a runner is sound before it has had one.
  runner.CurrentTurnMaxLimit = t.TurnLimit;
  // The range is even around the middle: a TurnLimit of 4 gives -4 to 4, without the additions for
  // curves or two-sided roads.
  runner.CurrentTurnMinLimit = -t.TurnLimit;
}

// Does not use cameraLookAhead or cameraFollowSideways, so changing those two in t has no effect
// through this function.
void ApplyRunnerCamera(eng::VirtualCamera& camera, const RunnerTunables& t) {
  camera.followOffset = t.cameraOffset;
  camera.offsetInTargetSpace = true;
  camera.lookAtOffset = {0, 0, 0};
  camera.fieldOfView = t.cameraFieldOfView;
  camera.positionDamping = t.cameraDamping;
}

}  // namespace content
