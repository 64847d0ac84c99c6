/*
 * Plays out one delayed attribution answer at a time. Start stores the callbacks and arms a
 * countdown, Tick runs it down, and the tick that reaches zero disarms it and delivers the answer.
 * The install id and the log of in-app events are separate from that cycle and work whether or not
 * Start was called.
 */
#include "engine/platform/sdk/AttributionSdk.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>

#include "engine/scene/Log.h"

namespace engine::sdk {
namespace {
constexpr const char* kTag = "ATTRIBUTION";
constexpr size_t kMaxLogged = 256;
}  // namespace

const char* ToString(AttributionAnswer answer) {
  switch (answer) {
    case AttributionAnswer::Organic: return "organic";
    case AttributionAnswer::NonOrganic: return "non-organic";
    case AttributionAnswer::Failure: return "fail";
    case AttributionAnswer::Never: return "never";
  }
  return "";
}

std::optional<AttributionAnswer> ParseAttributionAnswer(std::string_view text) {
  // Comparing against ToString keeps parsing and printing on one set of names. The match is exact
  // and case-sensitive, so "Organic" gives nullopt.
  for (AttributionAnswer a : {AttributionAnswer::Organic, AttributionAnswer::NonOrganic, AttributionAnswer::Failure,
                              AttributionAnswer::Never})
    if (text == ToString(a)) return a;
  return std::nullopt;
}

AttributionSdk& AttributionSdk::Default() {
  static AttributionSdk sdk;
  return sdk;
}

void AttributionSdk::SetAnswer(AttributionAnswer answer, float delaySeconds) {
  m_answer = answer;
  m_delay = std::max(0.0f, delaySeconds);
}

const std::string& AttributionSdk::GetInstallId() {
  if (m_installId.empty()) {
    // The phone SDK's form: install time in milliseconds, a dash, a random number.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::random_device device;
    // Two 32-bit draws fill 64 bits. The remainder below has at most 19 digits and %019 pads
    // shorter ones with zeros, so the part after the dash has a fixed width.
    const uint64_t random = (static_cast<uint64_t>(device()) << 32) | device();
    char text[64];
    std::snprintf(text, sizeof text, "%" PRId64 "-%019" PRIu64, static_cast<int64_t>(ms),
                  static_cast<uint64_t>(random % 10000000000000000000ull));
    m_installId = text;
  }
  return m_installId;
}

void AttributionSdk::Start(std::function<void(const ConversionData&)> onConversionData,
                           std::function<void(const std::string&)> onFailure) {
  m_onConversionData = std::move(onConversionData);
  m_onFailure = std::move(onFailure);
  m_left = m_delay;
  m_pending = true;
  CM_LOG_INFO(kTag, "started; will answer %s after %.2f s", ToString(m_answer), static_cast<double>(m_delay));
}

void AttributionSdk::Tick(float seconds) {
  if (!m_pending) return;
  // Negative steps count as zero. With a delay of 1.0 and ticks of 0.4, the time left goes 0.6,
  // 0.2, -0.2, so the third tick answers.
  m_left -= std::max(0.0f, seconds);
  if (m_left > 0.0f) return;
  // The pending state is cleared and the callbacks are moved to locals before either runs, so a
  // callback can call Start again without its new request being wiped afterwards.
  m_pending = false;
  auto onData = std::move(m_onConversionData);
  auto onFailure = std::move(m_onFailure);
  m_onConversionData = nullptr;
  m_onFailure = nullptr;
  // The answer is read now, while the delay was copied in Start: a SetAnswer during the wait
  // changes what is answered but not when.
  switch (m_answer) {
    case AttributionAnswer::Organic:
      if (onData) onData({{"af_status", "Organic"}, {"is_first_launch", "true"}});
      break;
    case AttributionAnswer::NonOrganic:
      if (onData)
        onData({{"af_status", "Non-organic"}, {"media_source", "test_media"}, {"campaign", "test_campaign"},
                {"is_first_launch", "true"}});
      break;
    case AttributionAnswer::Failure:
      if (onFailure) onFailure("test attribution: conversion data unavailable");
      break;
    case AttributionAnswer::Never:
      CM_LOG_INFO(kTag, "no answer (never)");
      break;
  }
}

void AttributionSdk::LogEvent(const std::string& name, const EventValues& values) {
  if (m_logged.size() >= kMaxLogged) m_logged.erase(m_logged.begin());
  m_logged.push_back({name, values});
}

}  // namespace engine::sdk
