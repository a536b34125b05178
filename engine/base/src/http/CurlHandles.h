#pragma once
// Owners for libcurl's handles, so no path leaks an easy handle, the multi handle or a
// header list. Each frees through the library table that made it.
#include <memory>

#include "CurlLibrary.h"

namespace Engine::Detail {

struct CurlEasyDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
struct CurlMultiDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURLM* multi) const { curl->multiCleanup(multi); }
};
struct CurlListDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// Appends to the list the owner holds; false when libcurl could not allocate.
inline bool Append(const CurlLibrary& curl, CurlList& list, const char* line) {
    curl_slist* grown = curl.slistAppend(list.get(), line);
    if (!grown) return false;
    (void)list.release();
    list = CurlList(grown, CurlListDeleter{&curl});
    return true;
}

}  // namespace Engine::Detail
