#pragma once
// libcurl's functions the HTTP service calls, resolved from the shared library when the first
// service is made instead of by the program loader at start: most players never go online, and
// libcurl with the libraries it brings (TLS, Kerberos, LDAP, SSH, IDN, ...) was a third of the
// time before main. The curl headers still give the types, constants and signatures.
#include <curl/curl.h>

#include <string>

namespace Engine::Detail {

class CurlLibrary {
public:
    // The library named `name`, opened once for the whole program: later calls get the same
    // table, which stays valid until the program ends. A library or function that is missing
    // leaves the table unloaded, with the reason.
    static const CurlLibrary& Open(const std::string& name);

    bool Loaded() const { return error_.empty(); }
    // "libcurl could not be loaded: <what the loader said>"; empty when loaded.
    const std::string& Error() const { return error_; }

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_pause) easyPause = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    explicit CurlLibrary(const std::string& name);

    std::string error_;
};

}  // namespace Engine::Detail
