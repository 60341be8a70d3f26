#pragma once
// The level object of the "Generator" scene: layer group, pattern stamper, tile generator and presets
// on one object, set up from the generator content. Building a level is then Init(level).

#include <memory>

#include "game/Generator/GeneratorContent.h"

namespace gv {
class GameObject;
class TileObjectFactory;
class World;
}  // namespace gv

class GeneratorLevel {
public:
    // Creates the object in `world`. The generator is created disabled: the level is built by
    // GeneratorPresets::Init once the level number is known. `factory` (may be null) makes the
    // tile objects; it must outlive the object.
    static gv::GameObject* Create(gv::World& world, const GeneratorContent& content,
                                  gv::TileObjectFactory* factory = nullptr);
};
