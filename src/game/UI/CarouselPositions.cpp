/*
 * Lists the content positions that centre each child, last child first, by negating the children's
 * anchored positions.
 */
#include "game/UI/CarouselPositions.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

void CarouselPositions::Collect(const gv::RectTransform& content, std::vector<gv::Vec2>& positions) {
    const auto& children = content.transform().children();
    positions.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const gv::Transform* child = children[ChildOf(i, children.size())];
        const auto* rect = child->gameObject().GetComponent<gv::RectTransform>();
        // With three children, entry 0 reads child 2: at (300, 0) it gives (-300, 0). A child
        // without a RectTransform still fills its slot, so indices keep matching ChildOf.
        positions[i] = rect ? gv::Vec2{-rect->anchoredPosition.x, -rect->anchoredPosition.y} : gv::Vec2{};
    }
}
