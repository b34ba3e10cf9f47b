// Text for Windows' wide-character calls.
#include <vector>

#include "platform/win32/win32.h"

namespace platform::win32 {

std::wstring wide(const std::string& text) {
    // A length of -1 counts the terminating null, so n includes it: "é" gives n = 2. Invalid or
    // failing input gives n <= 0 and an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return L"";
    std::vector<wchar_t> out(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    // Builds from the buffer up to its first null, so an embedded null cuts the text there.
    return out.data();
}

std::string narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return "";
    std::vector<char> out(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out.data();
}

}  // namespace platform::win32
