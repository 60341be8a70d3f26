#pragma once
// Which sides of the character's box touched solid ground in the last physics step, and which way it
// was heading.

struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    // -1 heading left, +1 heading right, 0 before the first sideways movement.
    int faceDir = 0;

    // Clears the four sides; the heading is kept, it only changes when the character moves sideways.
    void Reset() { above = below = left = right = false; }
};
