/*
 * Keeps the app's identity in one static settings value and derives from it a hashed machine id
 * and the version's third part. The three Configure forms all end in the first one, which replaces
 * the settings and drops the cached id. GetMachineID then hashes the device identifier through
 * GetMD5String, which runs the local Md5 class: Update for the data, then Finish once.
 */
#include "game/services/CommonTool.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"

namespace {
// MD5 (RFC 1321).
class Md5 {
 public:
  // Collects bytes in m_block and transforms each time 64 are there, so m_used is 0 to 63 between
  // calls: 70 bytes from a fresh start cause one Transform and leave 6 waiting.
  void Update(const unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      m_block[m_used++] = data[i];
      if (m_used == 64) {
        Transform(m_block.data());
        m_used = 0;
      }
    }
    m_length += static_cast<uint64_t>(size) * 8;
  }
  // Ends the object's use: the state is not reset, so a second text needs a new Md5.
  std::array<unsigned char, 16> Finish() {
    // Taken before the padding, because the Update calls below add their own bytes to m_length.
    const uint64_t length = m_length;
    const unsigned char pad = 0x80;
    // The marker byte and the zeros fill the block up to byte 56, leaving 8 bytes for the length.
    // A 60-byte text is already past that point, so the zeros run on through the end of its block
    // and into a second one.
    Update(&pad, 1);
    const unsigned char zero = 0;
    while (m_used != 56) Update(&zero, 1);
    unsigned char bits[8];
    // The length in bits goes in lowest byte first; these 8 bytes complete the block, which
    // triggers the last Transform.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<unsigned char>(length >> (8 * i));
    Update(bits, 8);
    std::array<unsigned char, 16> digest{};
    for (int i = 0; i < 4; ++i)
      for (int b = 0; b < 4; ++b) digest[static_cast<size_t>(i * 4 + b)] = static_cast<unsigned char>(m_state[i] >> (8 * b));
    return digest;
  }

 private:
  // c must stay between 1 and 31, since shifting by 32 is undefined; the shifts in kShift run from
  // 4 to 23.
  static uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
  void Transform(const unsigned char* block) {
    static const uint32_t kK[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                   5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                   6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t m[16];
    // Words are put together byte by byte, lowest first, so the result does not depend on the byte
    // order of the machine.
    for (int i = 0; i < 16; ++i)
      m[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
             static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      // Index of the message word this step reads; each round visits the 16 words in another
      // order. Step 17, for example, reads word (5 * 17 + 1) % 16 = 6.
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      // Worked out before the four registers shift along, as it needs their old values. The
      // unsigned sums wrap at 32 bits, which the algorithm relies on.
      const uint32_t next = b + Rotl(a + f + kK[i] + m[g], kShift[i]);
      a = d;
      d = c;
      c = b;
      b = next;
    }
    // Added to the old state rather than replacing it, which chains each block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
  }

  uint32_t m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<unsigned char, 64> m_block{};
  size_t m_used = 0;
  uint64_t m_length = 0;
};

// Gives the first line without its line break, or an empty string when the file cannot be opened.
std::string ReadMachineId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (in) std::getline(in, id);
  return id;
}
}  // namespace

void CommonTool::Configure(CommonToolSettings settings) {
  settings_ = std::move(settings);
  // Without this, GetMachineID would go on returning the digest of the previous identifier.
  MachineID.clear();
}

void CommonTool::Configure(const engine::Settings& settings, std::string deviceUniqueIdentifier) {
  CommonToolSettings s;
  s.deviceUniqueIdentifier = std::move(deviceUniqueIdentifier);
  s.appVersion = settings.appVersion;
  s.identifier = settings.packageId;
  Configure(std::move(s));
}

void CommonTool::Configure(engine::DeviceInfo& device) {
  CommonToolSettings s;
  s.deviceUniqueIdentifier = device.GetDeviceUniqueIdentifier();
  s.appVersion = device.GetAppVersion();
  s.identifier = device.GetPackageId();
  Configure(std::move(s));
}

std::string CommonTool::GetMachineID() {
  if (!MachineID.empty()) return MachineID;
  // A copy, because the loop below rewrites it in place. The replacement works per byte, so a
  // two-byte UTF-8 letter becomes two question marks.
  std::string device = settings_.deviceUniqueIdentifier;
  if (device.empty()) device = ReadMachineId();
  if (device.empty()) CM_LOG_WARN("SERVICES", "no device identifier; the machine id is the digest of nothing");
  // The identifier is ASCII; anything else is replaced, as an ASCII encoding would.
  for (char& ch : device)
    if (static_cast<unsigned char>(ch) > 0x7F) ch = '?';
  MachineID = GetMD5String(device);
  return MachineID;
}

std::string CommonTool::GetMD5String(const std::string& strText) {
  Md5 md5;
  md5.Update(reinterpret_cast<const unsigned char*>(strText.data()), strText.size());
  const auto digest = md5.Finish();
  std::string hex;
  hex.reserve(32);
  // Two hex digits and the terminating zero.
  char pair[3];
  for (unsigned char byte : digest) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

int CommonTool::GetVersionLast() {
  const std::string& version = settings_.appVersion;
  const size_t first = version.find('.');
  // With fewer than two dots, second stays npos and the call ends in the error below.
  const size_t second = first == std::string::npos ? first : version.find('.', first + 1);
  if (second != std::string::npos) {
    const size_t third = version.find('.', second + 1);
    const std::string part = version.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success. The checks below
    // also refuse trailing text, as in "1.0.15b", an empty part, as in "1.0.", and values a 64-bit
    // long holds but an int does not.
    errno = 0;
    const long value = std::strtol(part.c_str(), &end, 10);
    if (!part.empty() && end && *end == '\0' && errno == 0 && value >= INT32_MIN && value <= INT32_MAX)
      return static_cast<int>(value);
  }
  CM_LOG_ERROR("SERVICES", "app version \"%s\" has no numeric third part", version.c_str());
  return 0;
}

std::string CommonTool::GetIdentifier() { return settings_.identifier; }
