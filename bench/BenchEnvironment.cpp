// What the benchmarks draw is drawn with the game's own art, installed before main as the game
// installs it at its start.
#include "game/Art/ArtAtlas.h"

namespace {

struct Environment {
    Environment() { gv::ArtAtlas::Install(); }
};

const Environment g_environment;

}  // namespace
