/*
 * Keeps attachments in one map keyed by slot index and name, so writing to a key that exists
 * replaces its attachment, and a failed lookup inserts nothing.
 */
#include "engine/Skeleton/Skin.h"

namespace gv {

void Skin::SetAttachment(int slotIndex, const std::string& name, Attachment attachment) {
    m_attachments[{slotIndex, name}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
    auto it = m_attachments.find(std::pair<int, std::string>{slotIndex, name});
    return it == m_attachments.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.m_attachments) m_attachments[key] = attachment;
}

}  // namespace gv
