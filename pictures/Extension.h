#pragma once

#include <string>

namespace pictures {

// The extension of a path's last component, ASCII letters lowered; empty when
// that name has no dot. A picture's format must agree with it, and the
// extensions that count are all ASCII.
std::string LowerExtension(const std::string& path);

} // namespace pictures
