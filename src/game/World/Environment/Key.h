#pragma once
// A key opens one door: touching it unlocks its door (the key's lamp turns green and it chimes). The door is set
// in the scene or linked by the map loader; a key without a door does nothing.

#include "engine/Core/Component.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"

class Door;
class Signal;

class Key : public gv::Component {
    GV_COMPONENT(Key)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

    // Pairs the key with a door: the door is locked until the key is touched.
    void LinkDoor(Door* door);
    Door* GetDoor() const;

    gv::Ref<Signal> m_signal;
    gv::Ref<Door> m_door;

private:
    void LockDoor();

    // The unlocking chime, when the key's object carries a source.
    gv::Ref<gv::AudioSource> m_sound;
};
