/*
 * Loads libcurl at run time, looks up the functions the transfers call into one static table and
 * initialises the library globally, all at most once per process.
 */
#include "update/curlapi.h"

#include <dlfcn.h>
#include <mutex>

namespace wl::curl
{

namespace
{

template <typename F> bool resolve(void *lib, const char *name, F &fn)
{
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const Api *load()
{
    static Api a;
    void *lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return nullptr;
    // The && chain stops at the first name not found, and a table with any member missing is never
    // handed out.
    const bool ok = resolve(lib, "curl_global_init", a.global_init) &&
                    resolve(lib, "curl_easy_init", a.easy_init) &&
                    resolve(lib, "curl_easy_setopt", a.easy_setopt) &&
                    resolve(lib, "curl_easy_perform", a.easy_perform) &&
                    resolve(lib, "curl_easy_getinfo", a.easy_getinfo) &&
                    resolve(lib, "curl_easy_cleanup", a.easy_cleanup) &&
                    resolve(lib, "curl_easy_strerror", a.easy_strerror);
    if (!ok || a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr; // the library stays loaded: it may have started initialising
    return &a;
}

} // namespace

const Api *api()
{
    static std::once_flag once;
    static const Api *loaded = nullptr;
    // The first callers, on any thread, wait for one load and all get the same table; a failed
    // load is final, since call_once never runs load() again.
    std::call_once(once, [] { loaded = load(); });
    return loaded;
}

} // namespace wl::curl
