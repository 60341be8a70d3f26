#include "engine/UI/Image.h"

#include "engine/Core/Reflector.h"

namespace gv {

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
}

}  // namespace gv
