#pragma once
// One on-screen control's contribution to a named virtual axis ("Horizontal"), registered with the
// on-screen control kit. Several controls may feed one name: the kit adds their values.

#include <string>

namespace gv {

class OnScreenControls;

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : m_name(std::move(name)) {}
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    const std::string& name() const { return m_name; }
    float value() const { return m_value; }
    // Sets the contribution; the kit it is registered with passes the new total on at once.
    void Update(float value);
    bool IsRegistered() const { return m_kit != nullptr; }

private:
    friend class OnScreenControls;

    std::string m_name;
    float m_value = 0.0f;
    OnScreenControls* m_kit = nullptr;  // set while registered; the kit clears it when it lets go
};

}  // namespace gv
