// The game-wide state that outlives scenes, and its one reset.
#pragma once

// Every game-wide state as a new process has it: the game's random generator unseeded, the
// built-in web addresses, the loading scene's route and clock, a blank level record. Stored
// progress is not state of the process and stays. A new run of the game starts here: the session
// at each start, the test fixtures and the bench.
void resetGameState();
