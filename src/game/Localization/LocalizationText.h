#pragma once
// Keeps the interface text on its object showing the text of one key in the player's language, and
// shows it again whenever the language changes.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Text.h"

class LocalizationText : public gv::Component {
    GV_COMPONENT(LocalizationText)

public:
    void Reflect(gv::Reflector& r) override { r.Field("m_key", m_key); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::string& key() const { return m_key; }
    void SetKey(std::string key);

private:
    void Show();

    std::string m_key;  // dotted key path, set in the scene
    gv::Ref<gv::Text> m_text;
    int m_subscription = 0;
};
