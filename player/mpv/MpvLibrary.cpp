// libmpv, loaded on first use rather than at program start: linking it
// directly makes the dynamic loader map and initialise FFmpeg, libass, the
// GPU stacks and the rest of its dependencies before main, which costs more
// than the whole start-up of the editor window. Every entry point of the
// client and render API is defined here and forwards to the library opened
// with dlopen; when the library cannot be opened, mpv_create returns null
// and the rest report MPV_ERROR_UNINITIALIZED.
#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include "resources/TextMark.h"

namespace {

// Opens the library on the first call and hands out the same handle from then on. The static's
// initialiser runs once even when several threads arrive together; the others wait until the load
// is over. A failure is kept as well: after a null handle no later call tries again, so a libmpv
// installed while the program runs is found only after a restart. Nothing here closes the handle,
// which keeps the function pointers cached by the forwarders valid.
void* Library() {
    static void* library = [] {
        // RTLD_NOW resolves the library's symbols during the open, so an unusable build shows up
        // here as a null handle and not as a crash at some later call. RTLD_LOCAL keeps its
        // symbols from being used to resolve those of libraries loaded later. The versioned name
        // goes first because the plain one can point at any major version.
        void* handle = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
        return handle ? handle : dlopen("libmpv.so", RTLD_NOW | RTLD_LOCAL);
    }();
    return library;
}

// Looks in the opened library's handle and not in the global scope, where the forwarder of the
// same name in this program could be found and would then call itself. Null means either that
// there is no library or that the library lacks this one function, so a single missing entry point
// falls back while the others still work.
void* Symbol(const char* name) {
    void* library = Library();
    return library ? dlsym(library, name) : nullptr;
}

// Returned where the API promises a string the caller does not free, so it has to live as long as
// the program. It must not be null either: EngineError builds a std::string straight from
// mpv_error_string.
const char* const kNotLoaded = CW_TR_NOOP("MpvMediaControl", "libmpv를 불러올 수 없습니다");
// Zeroed, so its event_id is MPV_EVENT_NONE, which the event loops take as an empty queue. They
// read the returned event without a null check, so a null fallback would crash them. One object
// serves all callers and must stay unwritten; it is not const only because mpv_wait_event returns
// a plain pointer.
mpv_event kNoEvent{};

}  // namespace

// Defines one entry point. Params and args carry their own parentheses, which keep their commas
// from splitting the macro's arguments and let the same text serve as declaration and call:
// mpv_initialize becomes a function taking (mpv_handle * ctx) that calls function(ctx). The
// pointer's type comes from the mpv header, so a signature that differs from the header's fails to
// compile. Each function has its own static, looked up at its first call and kept, null included.
// The fallback is evaluated only when the lookup gave null.
#define CW_MPV_FORWARD(ret, name, params, args, fallback)                                \
    extern "C" ret name params {                                                         \
        static const auto function = reinterpret_cast<decltype(&::name)>(Symbol(#name)); \
        return function ? function args : fallback;                                      \
    }
// The same for functions without a result: lacking the library they do nothing and the caller is
// not told. For mpv_free that fits, as the string getters then return null and there is nothing to
// release.
#define CW_MPV_FORWARD_VOID(name, params, args)                                          \
    extern "C" void name params {                                                        \
        static const auto function = reinterpret_cast<decltype(&::name)>(Symbol(#name)); \
        if (function) function args;                                                     \
    }

// A function of the API that the program calls needs a line here, or it will not link. The
// fallback follows the result: null for handles and for strings the caller frees, kNotLoaded for
// borrowed strings, 0 for ids, times and flags, and a negative error code for the int functions,
// whose callers test for less than zero. On a fallback, output arguments such as data, result or
// res are left untouched, so callers must set them beforehand or check the code.
CW_MPV_FORWARD(unsigned long, mpv_client_api_version, (void), (), 0)
CW_MPV_FORWARD(const char*, mpv_error_string, (int error), (error), kNotLoaded)
CW_MPV_FORWARD_VOID(mpv_free, (void* data), (data))
CW_MPV_FORWARD(const char*, mpv_client_name, (mpv_handle * ctx), (ctx), kNotLoaded)
CW_MPV_FORWARD(int64_t, mpv_client_id, (mpv_handle * ctx), (ctx), 0)
CW_MPV_FORWARD(mpv_handle*, mpv_create, (void), (), nullptr)
CW_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD_VOID(mpv_destroy, (mpv_handle * ctx), (ctx))
CW_MPV_FORWARD_VOID(mpv_terminate_destroy, (mpv_handle * ctx), (ctx))
CW_MPV_FORWARD(mpv_handle*, mpv_create_client, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
CW_MPV_FORWARD(mpv_handle*, mpv_create_weak_client, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
CW_MPV_FORWARD(int, mpv_load_config_file, (mpv_handle * ctx, const char* filename), (ctx, filename),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int64_t, mpv_get_time_us, (mpv_handle * ctx), (ctx), 0)
CW_MPV_FORWARD_VOID(mpv_free_node_contents, (mpv_node * node), (node))
CW_MPV_FORWARD(int, mpv_set_option, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
               (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command_node, (mpv_handle * ctx, mpv_node* args, mpv_node* result), (ctx, args, result),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command_ret, (mpv_handle * ctx, const char** args, mpv_node* result), (ctx, args, result),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command_string, (mpv_handle * ctx, const char* args), (ctx, args), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command_async, (mpv_handle * ctx, uint64_t reply_userdata, const char** args),
               (ctx, reply_userdata, args), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_command_node_async, (mpv_handle * ctx, uint64_t reply_userdata, mpv_node* args),
               (ctx, reply_userdata, args), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD_VOID(mpv_abort_async_command, (mpv_handle * ctx, uint64_t reply_userdata), (ctx, reply_userdata))
CW_MPV_FORWARD(int, mpv_set_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
               (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_set_property_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_set_property_async,
               (mpv_handle * ctx, uint64_t reply_userdata, const char* name, mpv_format format, void* data),
               (ctx, reply_userdata, name, format, data), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_get_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
               (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(char*, mpv_get_property_string, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
CW_MPV_FORWARD(char*, mpv_get_property_osd_string, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
CW_MPV_FORWARD(int, mpv_get_property_async,
               (mpv_handle * ctx, uint64_t reply_userdata, const char* name, mpv_format format),
               (ctx, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_observe_property,
               (mpv_handle * mpv, uint64_t reply_userdata, const char* name, mpv_format format),
               (mpv, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_unobserve_property, (mpv_handle * mpv, uint64_t registered_reply_userdata),
               (mpv, registered_reply_userdata), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(const char*, mpv_event_name, (mpv_event_id event), (event), kNotLoaded)
CW_MPV_FORWARD(int, mpv_event_to_node, (mpv_node * dst, mpv_event* src), (dst, src), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_request_event, (mpv_handle * ctx, mpv_event_id event, int enable), (ctx, event, enable),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_request_log_messages, (mpv_handle * ctx, const char* min_level), (ctx, min_level),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout), &kNoEvent)
CW_MPV_FORWARD_VOID(mpv_wakeup, (mpv_handle * ctx), (ctx))
CW_MPV_FORWARD_VOID(mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d), (ctx, cb, d))
CW_MPV_FORWARD_VOID(mpv_wait_async_requests, (mpv_handle * ctx), (ctx))
CW_MPV_FORWARD(int, mpv_hook_add, (mpv_handle * ctx, uint64_t reply_userdata, const char* name, int priority),
               (ctx, reply_userdata, name, priority), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_hook_continue, (mpv_handle * ctx, uint64_t id), (ctx, id), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_get_wakeup_pipe, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_render_context_create, (mpv_render_context * *res, mpv_handle* mpv, mpv_render_param* params),
               (res, mpv, params), MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_render_context_set_parameter, (mpv_render_context * ctx, mpv_render_param param), (ctx, param),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD(int, mpv_render_context_get_info, (mpv_render_context * ctx, mpv_render_param param), (ctx, param),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD_VOID(mpv_render_context_set_update_callback,
                    (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx),
                    (ctx, callback, callback_ctx))
CW_MPV_FORWARD(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx), 0)
CW_MPV_FORWARD(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param* params), (ctx, params),
               MPV_ERROR_UNINITIALIZED)
CW_MPV_FORWARD_VOID(mpv_render_context_report_swap, (mpv_render_context * ctx), (ctx))
CW_MPV_FORWARD_VOID(mpv_render_context_free, (mpv_render_context * ctx), (ctx))
