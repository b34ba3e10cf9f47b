// The journal's request in the browser, over the page's fetch: started at once, its
// answer handed back from the page's event loop. Requests the page still had under
// way when it closes end with it; what they were sending stays queued.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/board_post.h"

namespace platform::board_post {

namespace {

struct Request {
    std::string bytes;  // kept until the answer: the fetch reads them meanwhile
    std::function<void(const Answer&)> done;
};

void answered(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    Answer answer;
    answer.status = fetch->status;
    if (fetch->data != nullptr) {
        answer.body.assign(fetch->data, std::min<std::size_t>(static_cast<std::size_t>(fetch->numBytes), LARGEST_ANSWER));
    }
    if (answer.status == 0) answer.problem = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
    emscripten_fetch_close(fetch);
    request->done(answer);
    delete request;
}

}  // namespace

void start_post(const std::string& url, std::string bytes, std::function<void(const Answer&)> done) {
    static const char* const headers[] = {"Content-Type", "application/octet-stream", nullptr};
    auto* request = new Request{std::move(bytes), std::move(done)};
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = headers;
    attributes.requestData = request->bytes.data();
    attributes.requestDataSize = request->bytes.size();
    attributes.timeoutMSecs = static_cast<unsigned long>(REQUEST_SECONDS * 1000);
    attributes.userData = request;
    attributes.onsuccess = answered;
    attributes.onerror = answered;
    emscripten_fetch(&attributes, (url + "/api/runs").c_str());
}

void stop_posts(std::uint32_t) {}

}  // namespace platform::board_post
