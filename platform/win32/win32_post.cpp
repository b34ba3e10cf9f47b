// The journal's request over WinHTTP (Windows): synchronous calls on the sending
// thread, bounded by WinHTTP's own time-outs, with the body written in pieces so that
// the game's exit can end it between two.
#include <algorithm>
#include <vector>

#include "platform/board_post.h"
#include "platform/win32/win32.h"

#include <winhttp.h>

namespace platform::board_post {

namespace {

// The body goes out in pieces of this size so that give_up is checked between writes; a 200 KiB
// journal takes four writes of 64, 64, 64 and 8 KiB.
constexpr std::size_t PIECE = 64 * 1024;

// Closes a WinHTTP handle when it goes.
struct Handle {
    // Null when the opening call failed, and then nothing is closed. Handles are destroyed in
    // reverse order of declaration, so request closes before connection and connection before
    // session.
    HINTERNET h = nullptr;
    explicit Handle(HINTERNET handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (h != nullptr) WinHttpCloseHandle(h);
    }
};

// GetLastError is per thread and is overwritten by later calls, so this is called straight after
// the failing step.
std::string last_error(const char* step) {
    return std::string(step) + " failed (error " + std::to_string(GetLastError()) + ")";
}

// False when give_up is set before a piece, when a write fails, or when fewer bytes than asked are
// written.
bool send_body(HINTERNET request, const std::string& bytes, const std::atomic<bool>& give_up) {
    for (std::size_t at = 0; at < bytes.size(); at += PIECE) {
        if (give_up) return false;
        const DWORD length = static_cast<DWORD>(std::min(PIECE, bytes.size() - at));
        DWORD written = 0;
        if (!WinHttpWriteData(request, bytes.data() + at, length, &written) || written != length) return false;
    }
    return true;
}

// Stops at give_up, at a failed read, at the end (got is 0), or once LARGEST_ANSWER bytes are
// held. The last piece is clipped: with 100 bytes of room left and 1024 read, only 100 are kept.
std::string read_body(HINTERNET request, const std::atomic<bool>& give_up) {
    std::string body;
    std::vector<char> piece(1024);
    DWORD got = 0;
    while (!give_up && body.size() < LARGEST_ANSWER &&
           WinHttpReadData(request, piece.data(), static_cast<DWORD>(piece.size()), &got) && got > 0) {
        body.append(piece.data(), std::min<std::size_t>(got, LARGEST_ANSWER - body.size()));
    }
    return body;
}

}  // namespace

Answer post_journal(const std::string& url, const std::string& bytes, const std::atomic<bool>& give_up) {
    Answer answer;
    const std::wstring target = win32::wide(url + "/api/runs");
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer makes WinHttpCrackUrl point into target rather than copy,
    // so target must outlive host and path.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(target.c_str(), 0, 0, &parts)) {
        answer.problem = "the address " + url + " cannot be read";
        return answer;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The extra info (the query string) is appended so that it reaches the server.
    const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const Handle session(WinHttpOpen(L"Quorvax", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0));
    if (session.h == nullptr) {
        answer.problem = last_error("WinHttpOpen");
        return answer;
    }
    // The four limits are resolving, connecting, sending and receiving.
    const int connect_ms = static_cast<int>(CONNECT_SECONDS * 1000), request_ms = static_cast<int>(REQUEST_SECONDS * 1000);
    WinHttpSetTimeouts(session.h, connect_ms, connect_ms, request_ms, request_ms);
    const Handle connection(WinHttpConnect(session.h, host.c_str(), parts.nPort, 0));
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    // A failed connect leaves connection null and so request null, and both failures are reported
    // by the one check below.
    const Handle request(connection.h == nullptr ? nullptr
                                                 : WinHttpOpenRequest(connection.h, L"POST", path.c_str(), nullptr,
                                                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                                      secure));
    if (request.h == nullptr) {
        answer.problem = last_error("WinHttpOpenRequest");
        return answer;
    }
    const wchar_t* header = L"Content-Type: application/octet-stream";
    // A header length of -1 means a null-terminated header. The total length is declared here
    // while the body itself is written afterwards by send_body.
    if (!WinHttpSendRequest(request.h, header, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0,
                            static_cast<DWORD>(bytes.size()), 0)) {
        answer.problem = last_error("sending the request");
        return answer;
    }
    if (!send_body(request.h, bytes, give_up) || !WinHttpReceiveResponse(request.h, nullptr)) {
        answer.problem = give_up ? "cut short by the program's end" : last_error("sending the journal");
        return answer;
    }
    DWORD status = 0, size = sizeof status;
    // The result is not checked; status stays 0 when the query fails.
    WinHttpQueryHeaders(request.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    answer.status = static_cast<int>(status);
    // The body is read whatever the status, so error answers carry their text.
    answer.body = read_body(request.h, give_up);
    return answer;
}

}  // namespace platform::board_post
