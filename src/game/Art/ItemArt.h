#pragma once
// Pictures of the things the character can carry and of the terminals that hand them out.

namespace gv {

class TextureAtlas;

// Adds "item/crate", "item/shield", "item/canister", "item/terminal" and the editor's names for the
// item brushes.
void PaintItemArt(TextureAtlas& atlas);

}  // namespace gv
