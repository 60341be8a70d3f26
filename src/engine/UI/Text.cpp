#include "engine/UI/Text.h"

#include "engine/Core/Reflector.h"

namespace gv {

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("fontSizePixels", fontSizePixels);
    r.Field("alignment", alignment);
}

}  // namespace gv
