#pragma once

#include <QString>

#include <exception>

namespace solmek {

// What a caught failure says, for a log line: its what(), "unknown error" for anything that
// is not a std::exception.
QString exceptionText(std::exception_ptr error);

} // namespace solmek
