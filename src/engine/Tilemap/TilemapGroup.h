#pragma once
// The tilemap component: a group of named tile layers on one scene object, in a fixed order, with
// the brushes that paint them and the factory that makes their tile objects.
//
// During a level build the group holds tile objects back: a stamped enemy or trap brings a template
// whose components may draw random numbers when they are created, and nothing may draw from the
// shared random stream while a level is built. FinishBuild then creates them all in a fixed order
// (layer by layer in group order, row by row from the bottom, left to right). Outside a build an
// object is created as soon as its cell is set.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileObjectFactory.h"
#include "engine/Tilemap/TilemapLayer.h"

namespace gv {

class TilemapGroup : public Component {
    GV_COMPONENT(TilemapGroup)
public:
    // Layer names the game's code looks up.
    static constexpr std::string_view kGroundLayer = "Ground";
    static constexpr std::string_view kBackgroundLayer = "Background";
    static constexpr std::string_view kWiresLayer = "Wires";
    static constexpr std::string_view kEnvironmentLayer = "Environment";

    TilemapGroup();
    ~TilemapGroup() override;

    void Reflect(Reflector& r) override;
    // Creates the layers named in the scene.
    void Awake() override;
    void OnDestroy() override;

    // Appends a layer (names are unique: an existing layer of that name is returned instead).
    TilemapLayer& AddLayer(std::string name);
    // nullptr when the group holds no layer of that name.
    TilemapLayer* FindLayer(std::string_view name) const;
    const std::vector<std::unique_ptr<TilemapLayer>>& layers() const { return m_layers; }
    void ForEachLayer(const std::function<void(TilemapLayer&)>& action) const;

    void SetBrushes(std::shared_ptr<const TileBrushSet> brushes) { m_brushes = std::move(brushes); }
    const TileBrushSet* brushes() const { return m_brushes.get(); }
    const std::shared_ptr<const TileBrushSet>& sharedBrushes() const { return m_brushes; }
    const TileBrush* FindBrush(int id) const { return m_brushes ? m_brushes->Find(id) : nullptr; }

    // The factory is not owned; it must outlive the group's tile objects (or be unset first).
    void SetTileObjectFactory(TileObjectFactory* factory) { m_factory = factory; }
    TileObjectFactory* tileObjectFactory() const { return m_factory; }

    // Holds tile objects back until FinishBuild.
    void BeginBuild() { m_holdingTileObjects = true; }
    bool IsHoldingTileObjects() const { return m_holdingTileObjects; }
    // Creates the held-back tile objects and rebuilds every layer's meshes.
    void FinishBuild();
    // A build that failed: stop holding back, create nothing for the half-built level.
    void CancelBuild() { m_holdingTileObjects = false; }

    void ClearAll();
    void RebuildAllMeshes();
    void RefreshAll();

private:
    std::vector<std::unique_ptr<TilemapLayer>> m_layers;
    std::shared_ptr<const TileBrushSet> m_brushes;
    TileObjectFactory* m_factory = nullptr;
    bool m_holdingTileObjects = false;
    // Set in the scene: the layer names, in group order.
    std::vector<std::string> m_layerNames;
};

}  // namespace gv
