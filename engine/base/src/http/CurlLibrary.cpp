#include "CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

namespace Engine::Detail {

namespace {

std::string LoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown reason";
}

}  // namespace

CurlLibrary::CurlLibrary(const std::string& name) {
    // Never closed: libcurl and its TLS library keep global state and exit handlers, and a
    // service held by a static may still call in while the program ends.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error_ = "libcurl could not be loaded: " + LoaderError();
        return;
    }
    bool resolved = true;
    const auto resolve = [&](auto& function, const char* symbol) {
        if (!resolved) return;
        (void)dlerror();
        void* address = dlsym(handle, symbol);
        if (!address) {
            error_ = "libcurl could not be loaded: " + LoaderError();
            resolved = false;
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    resolve(globalInit, "curl_global_init");
    resolve(easyInit, "curl_easy_init");
    resolve(easyCleanup, "curl_easy_cleanup");
    resolve(easySetopt, "curl_easy_setopt");
    resolve(easyGetinfo, "curl_easy_getinfo");
    resolve(easyPause, "curl_easy_pause");
    resolve(easyStrerror, "curl_easy_strerror");
    resolve(multiInit, "curl_multi_init");
    resolve(multiCleanup, "curl_multi_cleanup");
    resolve(multiAddHandle, "curl_multi_add_handle");
    resolve(multiRemoveHandle, "curl_multi_remove_handle");
    resolve(multiPerform, "curl_multi_perform");
    resolve(multiPoll, "curl_multi_poll");
    resolve(multiWakeup, "curl_multi_wakeup");
    resolve(multiInfoRead, "curl_multi_info_read");
    resolve(slistAppend, "curl_slist_append");
    resolve(slistFreeAll, "curl_slist_free_all");
}

const CurlLibrary& CurlLibrary::Open(const std::string& name) {
    static std::mutex mutex;
    // Deliberately never freed, so a table outlives every service, even one a static holds.
    static auto* opened = new std::map<std::string, std::unique_ptr<CurlLibrary>>();
    std::lock_guard lock(mutex);
    auto& library = (*opened)[name];
    if (!library) library.reset(new CurlLibrary(name));
    return *library;
}

}  // namespace Engine::Detail
