/*
 * Cuts a path's extension out as plain text, without touching the file system.
 */
#include "pictures/Extension.h"

#include <algorithm>

namespace pictures {

std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // In "a.b/photo" the last dot belongs to the folder, so nothing is returned.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return ext;
}

} // namespace pictures
