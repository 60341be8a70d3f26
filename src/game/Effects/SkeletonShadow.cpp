/*
 * Awake looks up the skeleton and Start hands it the offset and colour once, so later changes to
 * those fields are not passed on here.
 */
#include "game/Effects/SkeletonShadow.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Skeleton/SkeletonAnimation.h"

void SkeletonShadow::Reflect(gv::Reflector& r) {
    r.Field("m_offset", m_offset);
    r.Field("m_color", m_color);
}

void SkeletonShadow::Awake() {
    m_skeleton = gameObject().GetComponentInChildren<gv::SkeletonAnimation>();
}

void SkeletonShadow::Start() {
    if (gv::SkeletonAnimation* skeleton = m_skeleton.Get()) skeleton->SetShadow(m_offset, m_color);
}
