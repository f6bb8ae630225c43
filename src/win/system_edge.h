// Where the system calls our code: window, subclass and hook procedures, enumeration, thread-pool
// and COM callbacks. An exception must not unwind through the system's frames between us and the
// message loop (they are C, and Windows may swallow it or end the process there), so each such
// entry runs its work through AtSystemEdge. No windows.h: tested natively.
#pragma once

#include <utility>

namespace vorik {

// What body returns; if body throws anything, what fallback returns instead. Each entry says
// what its fallback is and why. A fallback must not throw (noexcept ends the process if it does).
template <class Body, class Fallback>
auto AtSystemEdge(Body&& body, Fallback&& fallback) noexcept -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return std::forward<Fallback>(fallback)();
    }
}

}  // namespace vorik
