#pragma once
// Classic 2D gradient noise for camera shake and drifting backgrounds.
//
// Noise(x, y) is smooth, deterministic (one fixed permutation table, no seed) and lies in 0..1,
// averaging about 0.5. At every integer lattice point it is exactly 0.5, so callers sample along
// non-integer paths (t × 0.5, t...) to see movement. The lattice repeats every 256 units.

namespace gv {

class Perlin {
public:
    static float Noise(float x, float y);
};

}  // namespace gv
