#include "platform/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace cw {

bool KeepSessionBusFromAutolaunching() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return false;
    }
    // libdbus looks for the bus here when no address is set.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat status {};
        const std::string socket = std::string(runtime) + "/bus";
        if (::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            return false;
        }
    }
    // An address libdbus cannot connect to: it fails at once, without
    // starting a daemon.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return true;
}

}  // namespace cw
