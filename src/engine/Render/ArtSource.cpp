/*
 * Holds the one installed art source as a plain pointer and passes its atlas on.
 */
#include "engine/Render/ArtSource.h"

#include "engine/Core/Assert.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {
ArtSource* g_source = nullptr;
}  // namespace

void ArtSource::Install(ArtSource* source) { g_source = source; }

bool ArtSource::Installed() { return g_source != nullptr; }

const TextureAtlas& ArtSource::Shared() {
    if (GV_VERIFY(g_source, "no art is installed: the game installs its art before anything is drawn")) {
        return g_source->Atlas();
    }
    // Static, so the returned reference stays valid after the call.
    static const TextureAtlas empty(1, 1);
    return empty;
}

}  // namespace gv
