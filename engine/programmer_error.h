#pragma once
// A broken promise between parts of the program (an index out of range, a call on an empty
// callback, a routine asked of a template object), never bad content: content faults come back as
// messages. Where exceptions are on (the desktop, the tools and the tests) the fault is thrown as
// the standard error named, so a caller's test can expect it; the web build has no exceptions and
// logs the fault and stops, as its standard library does on its own faults.

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Logs what went wrong as an error and aborts.
[[noreturn]] void AbortOnProgrammerError(std::string_view what);

template <class Error>
[[noreturn]] void ProgrammerError(std::string_view what) {
#if defined(__cpp_exceptions)
    if constexpr (std::is_constructible_v<Error, std::string>) {
        throw Error(std::string(what));
    } else {
        throw Error();
    }
#else
    AbortOnProgrammerError(what);
#endif
}

}  // namespace Engine
