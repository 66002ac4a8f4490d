#include "platform/RetryDelays.h"

#include <cerrno>
#include <ctime>

namespace platform {

void SleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep stores the time still to sleep when a signal interrupts it.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

} // namespace platform
