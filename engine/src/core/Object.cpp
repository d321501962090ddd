/*
 * Gives each object a unique id and a shared token whose pointer becomes null on destruction.
 */
#include "eng/core/Object.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object() : id_(gNextId++), token_(std::make_shared<detail::LifeToken>()) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace eng
