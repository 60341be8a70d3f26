#pragma once
// Where the renderer takes the pictures it draws: one atlas of named sprites. The engine packs,
// uploads and draws sprites by their names and paints none of them; the game installs the source of
// its own art before anything is drawn. The atlas is asked for only when something is drawn or
// measured, so a source that paints on first use paints nothing in a run that draws nothing.

namespace gv {

class TextureAtlas;

class ArtSource {
public:
    virtual ~ArtSource() = default;
    // The same atlas every time, for as long as the source is installed.
    virtual const TextureAtlas& Atlas() = 0;

    // Not owned; it must outlive every renderer that draws with it. nullptr takes it away.
    static void Install(ArtSource* source);
    static bool Installed();
    // The installed source's atlas. Without one (a programming error) an empty atlas: every sprite
    // name is missing and nothing is drawn.
    static const TextureAtlas& Shared();
};

}  // namespace gv
