#pragma once

// Registers every component of the game by type name, for scene and template files.
void RegisterGameComponents();
