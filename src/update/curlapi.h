#pragma once

#include <curl/curl.h>

namespace wl::curl
{

// The few libcurl functions the transfers use. libcurl is loaded on the first transfer rather
// than at start-up: it brings a long chain of TLS, Kerberos and directory libraries whose
// loading would otherwise delay every start of the program, and most runs download little.
struct Api {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL *(*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL *handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL *handle) = nullptr;
    CURLcode (*easy_getinfo)(CURL *handle, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL *handle) = nullptr;
    const char *(*easy_strerror)(CURLcode code) = nullptr;
};

// Loaded and globally initialised once, thread-safe; nullptr when libcurl cannot be loaded.
const Api *api();

} // namespace wl::curl
