#pragma once

#include "quiz/Exceptions.h"

// A picture file could not be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
