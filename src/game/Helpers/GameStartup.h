#pragma once
// The start of a run, before the first scene, in this order: the frame rate the game asks for, crash
// reporting, the progress (the first lookup creates Context, which loads "GVdata.bin" over the
// progress template), the older game's progress migrated once, then advertising, which starts on the
// progress in place. The save store knows nothing of the migration: the migration works on it.

class Context;

class GameStartup {
public:
    // Answers the run's Context (none when no world is running).
    static Context* Run();
};
