#pragma once

#include "errors/Exceptions.h"

// A picture file could not be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
