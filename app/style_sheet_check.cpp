/*
 * Finds the style sheet Qt would be given and judges it by its file status alone; nothing is
 * opened, so a pipe cannot block here.
 */
#include "app/style_sheet_check.h"

#include <sys/stat.h>

#include <cstring>

namespace app {

namespace {

// The file named by the style-sheet option, or nullptr.
const char* styleSheetArgument(int argc, char** argv) {
    const char* named = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Dropping one of two dashes lets both spellings share the comparisons below.
        if (a[0] == '-' && a[1] == '-')
            ++a;
        // As the last argument the option names no file and is ignored.
        if (std::strcmp(a, "-stylesheet") == 0 && i + 1 < argc)
            named = argv[++i];
        else if (std::strncmp(a, "-stylesheet=", 12) == 0)
            named = a + 12;
    }
    return named;
}

}  // namespace

std::string StyleSheetProblem(int argc, char** argv) {
    const char* path = styleSheetArgument(argc, argv);
    if (!path)
        return {};
    struct stat st {};
    if (::stat(path, &st) != 0)
        return {};
    const std::string head = std::string("Tessara cannot use the style sheet \"") + path + "\": ";
    if (!S_ISREG(st.st_mode))
        return head + "it is not a regular file.";
    // Exactly 4 MB still passes.
    if (st.st_size > kMaxStyleSheetBytes)
        return head + "it is larger than " + std::to_string(kMaxStyleSheetBytes / (1024 * 1024)) + " MB.";
    return {};
}

}  // namespace app
