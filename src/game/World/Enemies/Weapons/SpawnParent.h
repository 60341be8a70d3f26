#pragma once
// Where weapons, projectiles and effects put what they spawn at run time (bullets, missiles, blasts,
// copies of weapons): the level's container, so that it all goes with the level.

namespace gv {
class Transform;
}

class SpawnParent {
public:
    static gv::Transform* Get();
};
