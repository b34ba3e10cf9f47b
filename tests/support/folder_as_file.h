// What the C library reports when a folder is opened as a file, which differs by
// system: Linux opens it and fails the first read, Windows refuses to open it.
#pragma once

namespace test_support {

#ifdef _WIN32
constexpr const char* FOLDER_AS_FILE_STEP = "cannot open";
constexpr const char* FOLDER_AS_FILE_ERROR = "Permission denied";
#else
constexpr const char* FOLDER_AS_FILE_STEP = "cannot read";
constexpr const char* FOLDER_AS_FILE_ERROR = "Is a directory";
#endif

}  // namespace test_support
