#pragma once
// Internal: set by the listener interfaces' empty OnCollisionStay/OnTriggerStay, so the physics
// world learns which component types never listen for Stay and stops reporting it to them.
namespace engine::detail {
inline thread_local bool g_stayUnheard = false;
}  // namespace engine::detail
