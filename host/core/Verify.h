#pragma once
// QV_VERIFY(condition, message): an invariant the code relies on. In debug and sanitizer
// builds a false condition writes the condition, the message and where it was checked to
// stderr and aborts, so the fault shows where it happens instead of frames later. Release
// builds (NDEBUG) compile the check out: the condition is type-checked but never evaluated,
// so it may be costly and must have no effect the program needs.
//
// For what the code itself guarantees, not for bad input: content, saved games and anything
// else from outside are reported and refused the ordinary way in every build.
#include <cstdio>
#include <cstdlib>

namespace host::verify_detail {

// Written straight to stderr, not through Log: it must work from anywhere, the log included,
// and reach the terminal even while tests keep the console log off.
[[noreturn, gnu::cold, gnu::noinline]] inline void Fail(const char* condition, const char* message,
                                                         const char* file, int line) {
  std::fprintf(stderr, "%s:%d: verify failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace host::verify_detail

// QV_VERIFY_ENABLED is 1 where the checks run (for tests that show a check firing).
#ifdef NDEBUG
#define QV_VERIFY_ENABLED 0
#define QV_VERIFY(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define QV_VERIFY_ENABLED 1
#define QV_VERIFY(condition, message) \
  ((condition) ? static_cast<void>(0) : ::host::verify_detail::Fail(#condition, message, __FILE__, __LINE__))
#endif
