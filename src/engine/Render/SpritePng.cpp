/*
 * Cuts one named sprite out of the atlas and answers it as PNG bytes in memory. Its rectangle is
 * copied row by row into an SDL surface, which SDL_image encodes through a stream that appends to
 * a vector. An unknown name, an empty area or a failed step gives an empty vector.
 */
#include "engine/Render/SpritePng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return nullptr;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &out;
    ops->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Nothing moves: writes append, so the position is the end whatever was asked.
    ops->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), first, first + size * count);
        // SDL expects objects, not bytes: 10 objects of 4 bytes append 40 bytes and answer 10.
        return count;
    };
    ops->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return ops;
}

}  // namespace

std::vector<uint8_t> EncodeSpritePng(const TextureAtlas& atlas, std::string_view sprite) {
    const int index = atlas.Find(sprite);
    if (index < 0) return {};
    const RectI& area = atlas.region(index).pixels;
    if (area.width <= 0 || area.height <= 0) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    const std::vector<uint8_t>& rgba = atlas.rgba();
    for (int row = 0; row < area.height; ++row) {
        // Four bytes per pixel: in an atlas 100 wide, row 2 of an area at x 10, y 5 starts at (7 *
        // 100 + 10) * 4 = 2840.
        const size_t from = (static_cast<size_t>(area.y + row) * static_cast<size_t>(atlas.width()) +
                             static_cast<size_t>(area.x)) * 4;
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * static_cast<size_t>(surface->pitch),
                    rgba.data() + from, static_cast<size_t>(area.width) * 4);
    }
    std::vector<uint8_t> png;
    SDL_RWops* writer = VectorWriter(png);
    // The 1 has SDL_image close the writer, which frees it through the close callback.
    const bool written = writer && IMG_SavePNG_RW(surface, writer, 1) == 0;
    SDL_FreeSurface(surface);
    if (!written) png.clear();
    return png;
}

}  // namespace gv
