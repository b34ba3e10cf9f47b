// The journal's request over libcurl (Linux), with its bounds on time and on the
// answer kept, and a progress hook that lets the game's exit end it. libcurl and the
// thirty libraries it brings are loaded at the first request rather than at start-up:
// a game that names no board never pays for them.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "platform/board_post.h"

namespace platform::board_post {

namespace {

constexpr const char* LIBCURL = "libcurl.so.4";

// The few entry points the request uses, looked up in the loaded library.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string problem;  // why the library cannot be used; empty once loaded
};

template <typename Function>
void look_up(void* library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && problem.empty()) {
        problem = std::string("cannot find ") + name + " in " + LIBCURL;
    }
}

// Loads libcurl and initialises it, once for the program's life.
const Curl& curl_library() {
    static Curl curl;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        void* library = dlopen(LIBCURL, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            curl.problem = std::string("cannot load ") + LIBCURL + " (" +
                           (why ? why : "not found") + "); sending to a board needs libcurl";
            return;
        }
        look_up(library, "curl_global_init", curl.global_init, curl.problem);
        look_up(library, "curl_easy_init", curl.easy_init, curl.problem);
        look_up(library, "curl_easy_setopt", curl.easy_setopt, curl.problem);
        look_up(library, "curl_easy_perform", curl.easy_perform, curl.problem);
        look_up(library, "curl_easy_getinfo", curl.easy_getinfo, curl.problem);
        look_up(library, "curl_easy_strerror", curl.easy_strerror, curl.problem);
        look_up(library, "curl_easy_cleanup", curl.easy_cleanup, curl.problem);
        look_up(library, "curl_slist_append", curl.slist_append, curl.problem);
        look_up(library, "curl_slist_free_all", curl.slist_free_all, curl.problem);
        if (curl.problem.empty() && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            curl.problem = std::string("cannot start ") + LIBCURL;
        }
    });
    return curl;
}

struct Transfer {
    std::string body;
    const std::atomic<bool>* give_up = nullptr;
};

std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const std::size_t room = LARGEST_ANSWER - std::min(LARGEST_ANSWER, transfer->body.size());
    transfer->body.append(data, std::min(length, room));
    return length;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->give_up->load() ? 1 : 0;
}

}  // namespace

Answer post_journal(const std::string& url, const std::string& bytes, const std::atomic<bool>& give_up) {
    Answer answer;
    const Curl& lib = curl_library();
    if (!lib.problem.empty()) {
        answer.problem = lib.problem;
        return answer;
    }
    CURL* curl = lib.easy_init();
    if (curl == nullptr) {
        answer.problem = "cannot start a request";
        return answer;
    }
    Transfer transfer;
    transfer.give_up = &give_up;
    const std::string target = url + "/api/runs";
    curl_slist* headers = lib.slist_append(nullptr, "Content-Type: application/octet-stream");
    lib.easy_setopt(curl, CURLOPT_URL, target.c_str());
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    lib.easy_setopt(curl, CURLOPT_POSTFIELDS, bytes.data());
    lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT, REQUEST_SECONDS);
    // No signals: the request runs on a thread of its own, beside the game's.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    char error[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = lib.easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        answer.body = transfer.body;
    } else {
        answer.problem = error[0] != '\0' ? error : lib.easy_strerror(code);
    }
    lib.slist_free_all(headers);
    lib.easy_cleanup(curl);
    return answer;
}

}  // namespace platform::board_post
