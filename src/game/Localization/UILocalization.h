#pragma once
// Shows the text of one key of the table-based text service on its object's interface text and
// world-space text (whichever are there), again whenever the service's language changes or the key
// is set. A "\n" in a table text starts a new line; a missing key or text shows in red.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/TextMesh.h"
#include "engine/UI/Text.h"

namespace Tarn::Localization {

class UILocalization : public gv::Component {
    GV_COMPONENT(UILocalization)

public:
    static constexpr std::string_view kFullTypeName = "Tarn.Localization.UILocalization";
    // The tint of a text whose key the table lacks.
    static constexpr gv::Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Reflect(gv::Reflector& r) override { r.Field("_key", _key); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::string& key() const { return _key; }
    void SetKey(std::string key);

private:
    void Show();

    std::string _key;
    gv::Ref<gv::Text> m_text;
    gv::Ref<gv::TextMesh> m_textMesh;
    int m_subscription = 0;
};

}  // namespace Tarn::Localization
