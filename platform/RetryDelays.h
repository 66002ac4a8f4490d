#pragma once
#include <span>

namespace platform {

// Milliseconds to sleep before each further attempt at a file that is in use.
using RetryDelays = std::span<const int>;

inline constexpr int kIniRetryDelays[] = {1, 10, 15, 30, 50, 100};
inline constexpr int kValueRetryDelays[] = {1, 10, 15, 30, 50, 200, 500};

void SleepMilliseconds(int milliseconds);

} // namespace platform
