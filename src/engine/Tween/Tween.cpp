/*
 * Settings for an editable tween; SetRelative has no effect once the node has started or
 * fromApplied is set.
 */
#include "engine/Tween/Tween.h"

#include "engine/Tween/TweenEngine.h"

namespace gv {

Tween& Tween::SetRelative(bool relative) {
    if (TweenNode* node = Editable(); node && !node->started && !node->fromApplied) node->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (Editable()) Engine()->ApplyFrom(m_index);
    return *this;
}

}  // namespace gv
