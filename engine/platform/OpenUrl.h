#pragma once
// Opens a web page in the system browser: only http and https addresses, handed over as one
// argument (SDL_OpenURL, or a launcher program through fork and exec; never a shell), so nothing
// in the address can run a command. The browser's output never reaches standard output (the
// automation channel). Headless runs record the addresses and open nothing; the driver's `urls`
// reads them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class OpenUrlResult { Opened, Rejected, Failed };

// Whether an address is an absolute http(s) URL without spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Starts the browser and returns without waiting for it. Rejected: not an openable URL.
// Failed: the launcher could not be started.
OpenUrlResult OpenUrl(std::string_view url);

// The program started for a URL, looked up on PATH; empty (the default) hands the address to
// SDL_OpenURL.
void SetUrlLauncher(std::string program);

// Browser: addresses go to the system browser (windowed runs). Record: they are only recorded
// (headless runs, where no one looks at a browser).
enum class UrlOpening { Browser, Record };
void SetUrlOpening(UrlOpening mode);

// The openable addresses passed to OpenUrl since the last call, oldest first (in both modes; the
// newest kMaxRecordedUrls are kept).
inline constexpr size_t kMaxRecordedUrls = 256;
std::vector<std::string> DrainOpenedUrls();

}  // namespace engine
