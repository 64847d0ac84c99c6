#pragma once
// Opens a web page in the system browser: only http and https addresses, handed to xdg-open as
// one argument through fork and exec (never a shell), so nothing in the address can run a
// command. The browser's output never reaches standard output (the automation channel).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class OpenUrlResult { Opened, Rejected, Failed };

// Whether an address is an absolute http(s) URL without spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Starts the browser and returns without waiting for it. Rejected: not an openable URL.
// Failed: the launcher could not be started.
OpenUrlResult OpenUrl(std::string_view url);

// The program started for a URL ("xdg-open" by default, looked up on PATH).
void SetUrlLauncher(std::string program);

}  // namespace engine
