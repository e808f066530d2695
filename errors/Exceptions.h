#pragma once

#include <stdexcept>
#include <string>

// The error types the quiz reports. Every failure reaches the user as one of
// these, shown by the application's error dialog; none is handled silently.
// The picture loader adds its own (pictures/PictureErrors.h).

// Base of all program errors; also raised as itself, e.g. for undecodable pictures.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file operation failed (open, read, close).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A text could not be converted to a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
