#pragma once
// One sprite of an atlas as PNG bytes in memory: the picture a cloud save carries beside the
// progress.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gv {

class TextureAtlas;

// Empty when the atlas has no such sprite or the picture could not be encoded.
std::vector<uint8_t> EncodeSpritePng(const TextureAtlas& atlas, std::string_view sprite);

}  // namespace gv
