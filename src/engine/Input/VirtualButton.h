#pragma once
// One on-screen control's hold on a named virtual button ("Jump"), registered with the on-screen
// control kit. The button is held while any control registered under its name holds it.

#include <string>

namespace gv {

class OnScreenControls;

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : m_name(std::move(name)) {}
    VirtualButton(const VirtualButton&) = delete;
    VirtualButton& operator=(const VirtualButton&) = delete;

    const std::string& name() const { return m_name; }
    bool held() const { return m_held; }
    void Press() { Set(true); }
    void Release() { Set(false); }
    bool IsRegistered() const { return m_kit != nullptr; }

private:
    friend class OnScreenControls;
    void Set(bool held);

    std::string m_name;
    bool m_held = false;
    OnScreenControls* m_kit = nullptr;
};

}  // namespace gv
