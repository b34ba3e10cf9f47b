// The journal's request over libcurl (Linux), with its bounds on time and on the
// answer kept, and a progress hook that lets the game's exit end it.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/board_post.h"

namespace platform::board_post {

namespace {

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
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Answer answer;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        answer.problem = "cannot start a request";
        return answer;
    }
    Transfer transfer;
    transfer.give_up = &give_up;
    const std::string target = url + "/api/runs";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, REQUEST_SECONDS);
    // No signals: the request runs on a thread of its own, beside the game's.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        answer.body = transfer.body;
    } else {
        answer.problem = error[0] != '\0' ? error : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace platform::board_post
