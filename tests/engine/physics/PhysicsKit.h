/*
 * Builds small physics scenes and records, as text lines, the messages their objects receive. A
 * test makes a World first, since the builders take none, then creates an object and adds a body,
 * boxes and a Probe to it. Probes write to a log the test owns; when several share one, its order
 * is the order of delivery across objects. They hold a plain pointer, so the log must outlive the
 * last message.
 */
#pragma once
// Small builders and a message recorder shared by the physics tests.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"
#include "eng/physics/PhysicsWorld.h"
#include "eng/physics/Rigidbody.h"

namespace physics_kit {

using eng::Vec3;

/// Writes "<object> <event> <other's tag>@<step>" lines, the way game code dispatches on tags.
class Probe final : public eng::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  bool withStep = false;
  std::function<void(Probe&, eng::Collider&)> onEnter;
  std::vector<eng::Collision> collisions;  // copies of what OnCollisionEnter received

  void OnTriggerEnter(eng::Collider& other) override {
    // Noted before the handler runs, because the handler may destroy `other`, whose tag is read
    // here.
    Note("enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit(eng::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(eng::Collision& c) override {
    Note("hit", c.collider());
    collisions.push_back(c);
  }

 private:
  void Note(const char* what, eng::Collider& other) {
    if (!log) return;
    std::string line = gameObject().name + " " + what + " " + other.gameObject().tag;
    // The count already includes the step being reported, so messages of the first step end in @1.
    if (withStep) line += "@" + std::to_string(eng::World::Current().Module<eng::PhysicsWorld>().stats().steps);
    log->push_back(line);
  }
};

// The position is in world space, even under a parent.
inline eng::GameObject* Object(const std::string& name, Vec3 position, const std::string& tag = "Untagged",
                               eng::Transform* parent = nullptr) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->tag = tag;
  go->transform().SetPosition(position);
  return go;
}

inline eng::BoxCollider* Box(eng::GameObject* go, Vec3 size, bool trigger = false) {
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// Gravity is off unless asked for, so dynamic bodies stay where they are put.
inline eng::Rigidbody* Body(eng::GameObject* go, bool kinematic, bool gravity = false) {
  auto* rb = go->AddComponent<eng::Rigidbody>();
  rb->isKinematic = kinematic;
  rb->useGravity = gravity;
  return rb;
}

// Each call adds another Probe, so calling twice gives two listeners.
inline Probe* Listen(eng::GameObject* go, std::vector<std::string>& log, bool withStep = false) {
  auto* p = go->AddComponent<Probe>();
  p->log = &log;
  p->withStep = withStep;
  return p;
}

/// A thick static box whose top face is at y = 0.
inline eng::GameObject* Ground(float halfWidth = 20.0f) {
  eng::GameObject* g = Object("ground", {0, -1, 0}, "Ground");
  Box(g, {2 * halfWidth, 2, 2 * halfWidth});
  return g;
}

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace physics_kit
