#pragma once

#include <string>
// What turns a level's layer group into a place to play, for both kinds of level scene: the tile
// objects come alive, the layers are drawn and the ground is solid, the far walls stand behind, and
// the camera may roam exactly over the ground. Once the tiles are in, the level is dressed in its
// theme: its pictures, tints and light, far walls and backdrop, and the shadows its layers cast.

namespace gv {
class GameObject;
class TileObjectFactory;
class TilemapGroup;
}  // namespace gv
struct LevelTheme;

class PlayableLevel {
public:
    // The tile layer whose solid cells are the ground and whose extent is the level's area.
    static constexpr const char* kGroundLayer = "Ground";

    // Makes tile objects from their templates; it outlives every level object.
    static gv::TileObjectFactory& TileObjects();
    // Drawing, ground colliders and far walls for the group's object (before its tiles are filled).
    static void Prepare(gv::GameObject& levelObject);
    // After the tiles are filled: the ground's shapes, the camera's area fitted to the ground, and
    // the named theme's look (the first theme when the name is empty or unknown).
    static void Finish(gv::TilemapGroup& group, const std::string& theme);
    // The theme's look on a level whose tiles are in.
    static void Dress(gv::TilemapGroup& group, const LevelTheme& theme);
};
