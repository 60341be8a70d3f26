#pragma once
// Everything a routine can wait for (`co_await gv::WaitForSeconds(0.25f);`):
//   WaitForSeconds          game seconds: scaled, so nothing passes while the game is paused (time scale 0)
//   WaitForSecondsRealtime  real seconds: for menus and dialogs that run while the game is paused
//   NextFrame               the next frame's routine stage
//   EndOfFrame              the end of this frame, after rendering
//   WaitUntil(predicate)    the first routine stage at which the predicate answers true
//   a RoutineHandle         the end of a routine started on its own (StartRoutine's result)
// The waits are small objects that live in the routine's frame while it waits; the scheduler keeps
// only a pointer to them, so waiting allocates nothing.

#include "engine/Core/EndOfFrame.h"
#include "engine/Core/NextFrame.h"
#include "engine/Core/RoutineEndAwaiter.h"
#include "engine/Core/WaitForSeconds.h"
#include "engine/Core/WaitForSecondsRealtime.h"
#include "engine/Core/WaitUntil.h"
