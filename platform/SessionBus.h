#pragma once
// Without a session bus to reach, libdbus starts one of its own on X11
// ("autolaunch") the first time Qt, the sound output or an input method asks
// for the bus: a daemon left running after the program ends, and under load a
// hang at exit while the sound output waits on it. Called first thing in
// main, before any thread, it makes every library in the process see no bus
// instead; a bus that is there (the address set, or the runtime folder's
// socket) is left alone.
namespace cw {

// True when it had to turn autolaunching off.
bool KeepSessionBusFromAutolaunching();

}  // namespace cw
