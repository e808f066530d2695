#pragma once

#include <string>
#include <system_error>

namespace files {

// Why a file operation failed, in words a parent knows; never the system's
// English text.
std::string SystemReason(const std::error_code& error);

} // namespace files
