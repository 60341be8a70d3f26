#pragma once
// The character's hands: a hold point that follows the hand bone of the character's skeleton, the
// one item carried there, and the "Hands" and "Use" buttons' actions (called by the player input).
//
// The bone is looked up once the skeleton is ready and again after every rebuild of it (a new rig
// or a new skin), since bones found before a rebuild are stale.

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"
#include "game/Common/CallbackList.h"

namespace gv {
class Bone;
class Collider2D;
class SkeletonAnimation;
}  // namespace gv

class Health;
class ItemBase;

class Hands : public gv::Component {
    GV_COMPONENT(Hands)
public:
    // Reads the skeleton's pose of this frame.
    int ExecutionOrder() const override;
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // "Hands": drops the carried item, or takes one within `radius` of the hold point.
    void Action();
    // "Use": a usable item that agrees to be used leaves the hand.
    void Use();
    // The character died: what it carried stays in the level.
    void OnDie();
    void PutItem();

    bool hasItem() const;
    ItemBase* item() const;
    // The hold point; carried items are its children.
    gv::Transform& content() const;
    bool valid() const { return m_valid; }

    // True when an item is taken, false when it leaves the hand.
    CallbackList<bool> OnHandsChanged;

    // Name of the hand bone in the character's rig.
    std::string boneName;
    // From the bone to the hold point, in the skeleton's space.
    gv::Vec2 offset;
    // Reach around the hold point, in cells.
    float radius = 0.5f;
    // Layers searched for items.
    gv::LayerSet itemMask;

private:
    void ResetBone();
    void UnsubscribeRebuild();
    void PlaceHoldPoint(const gv::Bone& bone);
    void TakeItem(ItemBase& found);
    void NoticeLostItem();
    static ItemBase* ItemOf(const gv::Collider2D& collider);

    gv::Ref<gv::SkeletonAnimation> m_skeletonRenderer;
    gv::Ref<gv::GameObject> m_content;
    gv::Ref<ItemBase> m_item;
    // An item was carried at the last look: one destroyed in the hand is noticed as a release.
    bool m_carrying = false;
    bool m_valid = false;
    // Into the renderer's skeleton; forgotten on every reset, so never read across a rebuild.
    const gv::Bone* m_bone = nullptr;
    gv::Ref<gv::GameObject> m_skeletonTransform;
    gv::Ref<gv::SkeletonAnimation> m_subscribedRenderer;
    int m_rebuildSubscription = 0;
    gv::Ref<Health> m_health;
    CallbackList<>::Handle m_diedSubscription = 0;
    std::vector<gv::Collider2D*> m_found;
};
