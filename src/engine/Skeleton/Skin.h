#pragma once
// A named set of attachments, keyed by slot and attachment name. The character's look is built by
// adding a head, a body and a legs skin into one combined skin.

#include <map>
#include <string>
#include <utility>

#include "engine/Math/Vec2.h"

namespace gv {

// A sprite region drawn on a slot, placed relative to the slot's bone.
struct Attachment {
    std::string name;
    std::string region;  // sprite region name in the art atlas
    Vec2 offset;
    float rotationDegrees = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const Attachment&) const = default;
};

class Skin {
public:
    Skin() = default;
    explicit Skin(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetAttachment(int slotIndex, const std::string& name, Attachment attachment);
    // Null when this skin has nothing under that slot and name.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    // Copies every attachment of `other` into this skin; on the same slot and name the added one wins,
    // so a body skin can replace what a base skin put there.
    void AddSkin(const Skin& other);
    size_t Size() const { return m_attachments.size(); }
    // Every attachment, keyed by slot index and attachment name.
    const std::map<std::pair<int, std::string>, Attachment, std::less<>>& attachments() const { return m_attachments; }

private:
    std::string m_name;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> m_attachments;
};

}  // namespace gv
