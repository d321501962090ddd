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

constexpr const char* kEaseNames[] = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",   "OutQuad",    "InOutQuad",    "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",   "InOutQuart", "InQuint",  "OutQuint",     "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",     "OutCirc",  "InOutCirc",  "InBack",       "OutBack",
    "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};

static_assert(std::size(kEaseNames) == static_cast<std::size_t>(eng::Ease::InOutBounce) + 1, "one name per ease");

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// One file: every problem is one line "<file>: <key>: <problem>; keeping <value>".
class Reader {
 public:
  Reader(std::string file, const Json& doc) : file_(std::move(file)), doc_(doc) {}

  void Fail(std::string_view key, std::string_view problem, std::string_view kept) const {
    eng::Log::Error(file_, ": ", key, ": ", problem, "; keeping ", kept);
  }

  // A number for `key`; `check` gives "" when the value is sound, else what is wrong with it.
  void Float(const char* key, float& out, const std::function<std::string(float)>& check = {}) const {
    const Json* v = Get(key, Number(out));
    if (!v) return;
    if (!v->is_number()) return Fail(key, "is not a number", Number(out));
    const float value = v->get<float>();
    if (!std::isfinite(value)) return Fail(key, "is not a finite number", Number(out));
    if (check)
      if (std::string problem = check(value); !problem.empty()) return Fail(key, problem, Number(out));
    out = value;
  }

  void EaseField(const char* key, eng::Ease& out) const {
    const std::string kept = kEaseNames[static_cast<int>(out)];
    const Json* v = Get(key, kept);
    if (!v) return;
    eng::Ease ease;
    if (!v->is_string() || !EaseByName(v->get<std::string>(), ease))
      return Fail(key, "is not the name of an ease (\"OutQuad\", \"InExpo\", ...)", kept);
    out = ease;
  }

  void Vector(const Json& object, const std::string& key, const char* name, eng::Vec3& out) const {
    const std::string kept = "(" + Number(out.x) + ", " + Number(out.y) + ", " + Number(out.z) + ")";
    auto it = object.find(name);
    if (it == object.end()) return Fail(key, "is missing", kept);
    bool good = it->is_array() && it->size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) good = (*it)[i].is_number() && std::isfinite((*it)[i].get<float>());
    if (!good) return Fail(key, "is not three numbers", kept);
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  }

  // Keys [time, value] or [time, value, inTangent, outTangent], times rising.
  void CurveField(const char* key, eng::AnimationCurve& out) const {
    const Json* v = Get(key, "the built-in curve");
    if (!v) return;
    std::vector<eng::CurveKey> keys;
    std::string problem = v->is_array() && !v->empty() ? "" : "is not a list of keys";
    for (std::size_t i = 0; problem.empty() && i < v->size(); ++i) {
      const Json& k = (*v)[i];
      bool good = k.is_array() && (k.size() == 2 || k.size() == 4);
      for (std::size_t j = 0; good && j < k.size(); ++j) good = k[j].is_number() && std::isfinite(k[j].get<float>());
      if (!good) {
        problem = "key " + std::to_string(i) + " is not [time, value] or [time, value, in, out]";
        break;
      }
      eng::CurveKey ck{.time = k[0].get<float>(), .value = k[1].get<float>()};
      if (k.size() == 4) {
        ck.inTangent = k[2].get<float>();
        ck.outTangent = k[3].get<float>();
      }
      if (!keys.empty() && ck.time <= keys.back().time) {
        problem = "key " + std::to_string(i) + " does not come after the one before it";
        break;
      }
      keys.push_back(ck);
    }
    if (!problem.empty()) return Fail(key, problem, "the built-in curve");
    out = eng::AnimationCurve(std::move(keys));
  }

  const Json* Object(const char* key) const {
    const Json* v = Get(key, "the built-in values");
    if (v && !v->is_object()) {
      Fail(key, "is not an object", "the built-in values");
      return nullptr;
    }
    return v;
  }

 private:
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

std::string AtLeast(float v, float min) { return v < min ? "is below " + Number(min) : ""; }
std::string Above(float v, float min) { return v <= min ? "must be above " + Number(min) : ""; }

}  // namespace

bool EaseByName(const std::string& name, eng::Ease& out) {
  for (int i = 0; i < int(std::size(kEaseNames)); ++i)
    if (name == kEaseNames[i]) {
      out = static_cast<eng::Ease>(i);
      return true;
    }
  return false;
}

RunnerTunables LoadRunnerTunables(const std::string& path) {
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
  auto positive = [](float v) { return Above(v, 0); };
  auto notNegative = [](float v) { return AtLeast(v, 0); };

  r.Float("TurnLimit", t.TurnLimit, positive);
  r.Float("RotateLimit", t.RotateLimit, [](float v) { return v <= 0 || v > 90 ? "must be above 0 and at most 90" : ""; });
  // Widened ranges must stay ranges.
  r.Float("AddToLimitTurnRoadTwo", t.AddToLimitTurnRoadTwo,
          [&t](float v) { return t.TurnLimit + v <= 0 ? "leaves no room with TurnLimit " + Number(t.TurnLimit) : ""; });
  r.Float("AddToLimitCurve", t.AddToLimitCurve,
          [&t](float v) { return t.TurnLimit + v <= 0 ? "leaves no room with TurnLimit " + Number(t.TurnLimit) : ""; });
  r.Float("TurnBlockOnWay", t.TurnBlockOnWay, [&t](float v) {
    const float half = t.TurnLimit + t.AddToLimitTurnRoadTwo;
    return v < 0 || v >= half ? "must be at least 0 and below the two-sided road's half-width " + Number(half) : "";
  });
  r.Float("minDisToPlay", t.minDisToPlay, notNegative);
  r.Float("smothTime", t.smothTime, notNegative);
  r.Float("smoothTimeRotate", t.smoothTimeRotate, [](float v) { return v < 0 || v > 1 ? "is not between 0 and 1" : ""; });
  r.Float("JumpHeight", t.JumpHeight, notNegative);
  r.Float("JumpTime", t.JumpTime, positive);
  r.EaseField("typeJump", t.typeJump);
  r.EaseField("typeFall", t.typeFall);
  r.Float("Step", t.Step, notNegative);
  // Without a positive step the growth would never reach its end.
  r.Float("UpPerStep", t.UpPerStep, positive);
  r.CurveField("Curve", t.Curve);
  r.Float("UpWeightSpeed", t.UpWeightSpeed, notNegative);
  r.Float("MinWeight", t.MinWeight);
  r.Float("MaxWeight", t.MaxWeight, [&t](float v) { return v < t.MinWeight ? "is below MinWeight " + Number(t.MinWeight) : ""; });
  r.Float("DownWeightSpeed", t.DownWeightSpeed, notNegative);
  r.Float("weightCanJump", t.weightCanJump);

  if (const Json* cam = r.Object("RunnerCamera")) {
    r.Vector(*cam, "RunnerCamera.followOffset", "followOffset", t.cameraOffset);
    r.Vector(*cam, "RunnerCamera.lookAhead", "lookAhead", t.cameraLookAhead);
    // Keys inside the camera block are named with their block in the error line.
    auto field = [&](const char* key, float& out, const std::function<std::string(float)>& check) {
      auto it = cam->find(key);
      const std::string name = std::string("RunnerCamera.") + key;
      if (it == cam->end()) return r.Fail(name, "is missing", Number(out));
      if (!it->is_number() || !std::isfinite(it->get<float>())) return r.Fail(name, "is not a finite number", Number(out));
      if (std::string problem = check(it->get<float>()); !problem.empty()) return r.Fail(name, problem, Number(out));
      out = it->get<float>();
    };
    field("fieldOfView", t.cameraFieldOfView, [](float v) { return v <= 1 || v >= 179 ? "must be between 1 and 179" : ""; });
    field("positionDamping", t.cameraDamping, notNegative);
  }
  return t;
}

RunnerTunables LoadRunnerTunables() { return LoadRunnerTunables(DataPath("runner.json")); }

void ApplyRunnerTunables(PlayerController& runner, const RunnerTunables& t) {
  runner.TurnLimit = t.TurnLimit;
  runner.RotateLimit = t.RotateLimit;
  runner.TurnBlockOnWay = t.TurnBlockOnWay;
  runner.AddToLimitTurnRoadTwo = t.AddToLimitTurnRoadTwo;
  runner.AddToLimitCurve = t.AddToLimitCurve;
  runner.minDisToPlay = t.minDisToPlay;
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
  runner.CurrentTurnMinLimit = -t.TurnLimit;
}

void ApplyRunnerCamera(eng::VirtualCamera& camera, const RunnerTunables& t) {
  camera.followOffset = t.cameraOffset;
  camera.offsetInTargetSpace = true;
  camera.lookAtOffset = {0, 0, 0};
  camera.fieldOfView = t.cameraFieldOfView;
  camera.positionDamping = t.cameraDamping;
}

}  // namespace content
