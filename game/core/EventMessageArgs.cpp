/*
 * Implements the payload around one shared dictionary pointer, where null means disposed. Each
 * access tests that pointer first, so a late read or removal is harmless and a late write is only
 * logged.
 */
#include "game/core/EventMessageArgs.h"

#include "engine/scene/Log.h"

EventMessageArgs& EventMessageArgs::AddOrReplaceMessage(const std::string& key, std::any value) {
  if (!messages) {
    CM_LOG_WARN("EVENT", "payload already disposed; \"%s\" dropped", key.c_str());
    return *this;
  }
  (*messages)[key] = std::move(value);
  return *this;
}

bool EventMessageArgs::CheckMessage(const std::string& key) const {
  return messages && messages->find(key) != messages->end();
}

void EventMessageArgs::RemoveMessage(const std::string& key) {
  if (messages) messages->erase(key);
}

std::any EventMessageArgs::GetMessage(const std::string& key) const {
  if (!messages) return {};
  auto it = messages->find(key);
  return it == messages->end() ? std::any() : it->second;
}

void EventMessageArgs::CopyMessage(const EventMessageArgs& msg) { messages = msg.messages; }

void EventMessageArgs::Dispose() {
  // Clearing must come before the reset, which only lets go of this payload's share; others
  // sharing the dictionary then find it empty but can still write to it.
  if (messages) messages->clear();
  messages.reset();
}
