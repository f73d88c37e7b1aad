#include "app/ui/LockKeys.h"

#include <dlfcn.h>

#include <QGuiApplication>
#include <qguiapplication_platform.h>

namespace cw {

namespace {

// From XKBlib; looked up in the libX11 that the xcb platform has loaded, so
// the program needs no X11 link of its own.
using GetIndicatorStateFn = int (*)(Display*, unsigned int, unsigned int*);
constexpr unsigned int kUseCoreKeyboard = 0x0100;

GetIndicatorStateFn IndicatorStateFunction() {
    static GetIndicatorStateFn function = [] {
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetIndicatorStateFn>(dlsym(library, "XkbGetIndicatorState")) : nullptr;
    }();
    return function;
}

}  // namespace

LockKeyState QueryLockKeys() {
    LockKeyState state;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) {
        return state;
    }
    GetIndicatorStateFn function = IndicatorStateFunction();
    unsigned int bits = 0;
    if (!function || function(x11->display(), kUseCoreKeyboard, &bits) != 0) {
        return state;
    }
    // The standard keymaps put Caps, Num and Scroll Lock on indicators 1-3.
    state.caps = (bits & 1u) != 0;
    state.num = (bits & 2u) != 0;
    state.scroll = (bits & 4u) != 0;
    return state;
}

}  // namespace cw
