#pragma once
// The trail of the character window's preview, streaming back from the figure in the colours and
// sizes of the chosen trail, moving on real time: ribbons for the trails a level draws as ribbons,
// drifting puffs of their picture for those it draws as particles. It is drawn across its element
// from the right (where the trail leaves the character) to the left (where it has faded).

#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

class TrailPreview : public gv::Graphic {
    GV_COMPONENT(TrailPreview)
public:
    static constexpr int kSegments = 24;
    static constexpr int kPuffs = 9;

    // Sizes and heights in world units; `height` is the layer's place above the trail's middle.
    struct Ribbon {
        gv::Color start, end;
        float startWidth = 0.0f, endWidth = 0.0f;
        float height = 0.0f;
    };
    struct Puffs {
        std::string sprite;
        gv::Color start, end;
        float startSize = 0.0f, endSize = 0.0f;
        float height = 0.0f;
        int region = -1;  // the sprite in the atlas, found at the first drawing
    };

    void Reflect(gv::Reflector& r) override;
    void DrawUI(gv::UIDrawContext& context, const gv::RectTransform& rect) override;

    void Clear();
    void AddRibbon(const Ribbon& ribbon) { m_ribbons.push_back(ribbon); }
    void AddPuffs(const Puffs& puffs) { m_puffs.push_back(puffs); }
    bool shown() const { return !m_ribbons.empty() || !m_puffs.empty(); }

private:
    void DrawRibbon(gv::UIDrawContext& context, const gv::UIRect& screen, const Ribbon& ribbon, float phase) const;
    void DrawPuffs(gv::UIDrawContext& context, const gv::UIRect& screen, Puffs& puffs, float phase) const;
    float Pixels(const gv::UIRect& screen, float units) const { return units / m_unitsPerHeight * screen.height; }

    float m_unitsPerHeight = 1.0f;
    float m_rippleHeight = 0.08f;  // share of the element's height
    std::vector<Ribbon> m_ribbons;
    std::vector<Puffs> m_puffs;
};
