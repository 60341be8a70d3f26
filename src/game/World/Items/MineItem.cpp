/*
 * When taken, resets the trigger and gives the detector this item's own mask, which stays after
 * Put because OnPut is empty.
 */
#include "game/World/Items/MineItem.h"

#include "engine/Core/GameObject.h"

void MineItem::Reflect(gv::Reflector& r) {
    ItemBase::Reflect(r);
    r.Field("targetMask", targetMask);
}

void MineItem::OnAwake() {
    detector = gameObject().GetComponent<DetectorBase>();
    staticOneShotAi = gameObject().GetComponent<StaticOneShotAI>();
}

void MineItem::OnTake() {
    if (staticOneShotAi) staticOneShotAi->Reset();
    if (detector) detector->targetMask = targetMask;
}
