#pragma once
// Assertions: checks of what only a mistake in the code can break (a companion the same code always
// adds, an entry a list must hold, a call made in the wrong order), never of content or of what a
// player does, which keep their clear messages. They are compiled into tests and debug builds (the
// build defines GRIMVALE_ASSERTIONS for every configuration but Release and MinSizeRel): a broken
// one logs what broke and where, and stops the program at once, where the fault happened.
//
//   GV_ASSERT(condition, "message")   checked only where assertions are compiled in
//   GV_VERIFY(condition, "message")   evaluated in every build and answers the condition, so that a
//                                     guard still holds in Release:  if (!GV_VERIFY(x, "...")) return;

namespace gv::assertion {

// Logs "Assertion::failed: CONDITION (MESSAGE) at FILE:LINE" as an error and aborts.
[[noreturn]] void Fail(const char* condition, const char* message, const char* file, int line);

}  // namespace gv::assertion

#if defined(GRIMVALE_ASSERTIONS)
#define GV_ASSERT(condition, message) \
    (static_cast<bool>(condition) ? void(0) : ::gv::assertion::Fail(#condition, message, __FILE__, __LINE__))
#define GV_VERIFY(condition, message) \
    (static_cast<bool>(condition) || (::gv::assertion::Fail(#condition, message, __FILE__, __LINE__), false))
#else
#define GV_ASSERT(condition, message) (void(sizeof(static_cast<bool>(condition))))
#define GV_VERIFY(condition, message) static_cast<bool>(condition)
#endif
