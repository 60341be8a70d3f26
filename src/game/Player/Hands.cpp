#include "game/Player/Hands.h"

#include "engine/Core/ExecutionOrder.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Common/GVDebug.h"
#include "game/World/Health/Health.h"
#include "game/World/Items/ItemBase.h"

int Hands::ExecutionOrder() const { return gv::ExecutionOrder::kHands; }

void Hands::Reflect(gv::Reflector& r) {
    r.Field("boneName", boneName);
    r.Field("offset", offset);
    r.Field("radius", radius);
    r.Field("itemMask", itemMask);
    r.Field("content", m_content);
}

void Hands::Awake() {
    m_skeletonRenderer = gameObject().GetComponentInChildren<gv::SkeletonAnimation>(true);
    if (!m_content) {
        // A hold point of its own, under the character so that it turns with it.
        gv::GameObject* holdPoint = world().CreateObject("HoldPoint");
        holdPoint->SetSceneHandle(gameObject().sceneHandle());
        holdPoint->transform().SetParent(&transform(), false);
        m_content = holdPoint;
    }
    if (Health* health = gameObject().GetComponent<Health>()) {
        m_health = health;
        m_diedSubscription = health->Died.Subscribe(*this, [this] { OnDie(); });
    }
    ResetBone();
}

void Hands::OnDestroy() {
    UnsubscribeRebuild();
    if (Health* health = m_health.Get()) health->Died.Unsubscribe(m_diedSubscription);
}

bool Hands::hasItem() const { return m_item.Get() != nullptr; }

ItemBase* Hands::item() const { return m_item.Get(); }

gv::Transform& Hands::content() const {
    gv::GameObject* holdPoint = m_content.Get();
    return holdPoint ? holdPoint->transform() : transform();
}

void Hands::Update() {
    NoticeLostItem();
    gv::SkeletonAnimation* renderer = m_skeletonRenderer.Get();
    if (!m_valid || !renderer) {
        ResetBone();
        return;
    }
    if (!m_bone) {
        if (boneName.empty()) return;
        m_bone = renderer->skeleton().FindBone(boneName);
        if (!m_bone) {
            GVDebug::LogError(*this, "Bone not found: " + boneName);
            return;
        }
    }
    PlaceHoldPoint(*m_bone);
}

void Hands::ResetBone() {
    m_bone = nullptr;
    gv::SkeletonAnimation* renderer = m_skeletonRenderer.Get();
    if (!renderer) {
        m_valid = false;
        return;
    }
    m_valid = renderer->valid();
    if (!m_valid) return;
    m_skeletonTransform = &renderer->gameObject();
    // Exactly one subscription, however many times the skeleton was rebuilt.
    UnsubscribeRebuild();
    gv::Ref<Hands> self(this);
    m_rebuildSubscription = renderer->OnRebuild.Subscribe([self] {
        if (Hands* hands = self.Get()) hands->ResetBone();
    });
    m_subscribedRenderer = renderer;
}

void Hands::UnsubscribeRebuild() {
    if (gv::SkeletonAnimation* renderer = m_subscribedRenderer.Get()) {
        renderer->OnRebuild.Unsubscribe(m_rebuildSubscription);
    }
    m_subscribedRenderer.Reset();
    m_rebuildSubscription = 0;
}

// The skeleton poses its bones in the world at the place and scale its object had when it was
// posed; taken back into the skeleton's own space, the bone is then placed by the transform as it
// is now (a character turned this frame has its hold point on its new side at once). The offset
// is in the skeleton's space, so it turns and mirrors with the character.
void Hands::PlaceHoldPoint(const gv::Bone& bone) {
    gv::GameObject* skeletonObject = m_skeletonTransform.Get();
    gv::SkeletonAnimation* renderer = m_skeletonRenderer.Get();
    gv::GameObject* holdPoint = m_content.Get();
    // Without its hold point the hands must not move the character itself.
    if (!skeletonObject || !renderer || !holdPoint) return;
    const gv::Skeleton& pose = renderer->skeleton();
    // A rig squashed to nothing has no space to speak of.
    if (pose.scaleX == 0.0f || pose.scaleY == 0.0f) return;
    const gv::Vec2 boneInSkeleton{(bone.worldX - pose.position.x) / pose.scaleX,
                                  (bone.worldY - pose.position.y) / pose.scaleY};
    holdPoint->transform().SetPosition(skeletonObject->transform().TransformPoint(
        {boneInSkeleton.x + offset.x, boneInSkeleton.y + offset.y, 0}));
}

void Hands::Action() {
    if (hasItem()) {
        PutItem();
        return;
    }
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(world());
    if (!physics) return;
    m_found.clear();
    physics->OverlapCircleAll(content().position().XY(), radius, itemMask, m_found);
    for (gv::Collider2D* collider : m_found) {
        if (ItemBase* found = ItemOf(*collider)) {
            TakeItem(*found);
            return;
        }
    }
}

// The item a collider stands for: its own object's, or the one docked under it (a terminal's spot
// offers the item hanging from it, which is out of the simulation itself).
ItemBase* Hands::ItemOf(const gv::Collider2D& collider) {
    return collider.gameObject().GetComponentInChildren<ItemBase>();
}

void Hands::TakeItem(ItemBase& found) {
    m_item = &found;
    m_carrying = true;
    found.Take(content());
    OnHandsChanged.Invoke(true);
}

void Hands::PutItem() {
    ItemBase* carried = m_item.Get();
    if (!carried) return;
    carried->Put();
    m_item.Reset();
    m_carrying = false;
    OnHandsChanged.Invoke(false);
}

void Hands::Use() {
    ItemBase* carried = m_item.Get();
    if (!carried || carried->itemType != ItemType::usable) return;
    if (carried->Use()) PutItem();
}

void Hands::OnDie() { PutItem(); }

// An item destroyed in the hand (an exploded bomb) left it without a release.
void Hands::NoticeLostItem() {
    if (!m_carrying || m_item.Get()) return;
    m_carrying = false;
    OnHandsChanged.Invoke(false);
}
