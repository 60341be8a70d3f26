// Every component of the engine layer, registered by type name for scene and template files.
#include "engine/Animation/Animation.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Input/TouchArea.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/EdgeCollider2D.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/WheelJoint2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleEmitter.h"
#include "engine/Render/ParticleTrail.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/ParallaxBackground.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UICanvas.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/Skeleton/SkeletonGraphic.h"

namespace gv {

// Fills the shared registry with one maker per class. Each line stores a capture-free lambda under
// T::kTypeName, so no component is built here; constructors run only when a maker is called, as
// Create does. A second call assigns equivalent makers to the same keys, which leaves pointers
// from FindFactory valid, but every Add also empties the record behind FindFactoryOf until Create
// runs again.
void RegisterEngineComponents() {
    [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Instance();
    // Order carries no meaning while the names differ: the registry is a map sorted by name, so
    // TypeNames gives the same list whatever the sequence here.
    registry.Register<TilemapGroup>();
    registry.Register<Rigidbody2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<EdgeCollider2D>();
    registry.Register<TilemapCollider2D>();
    registry.Register<HingeJoint2D>();
    registry.Register<WheelJoint2D>();
    registry.Register<Animation>();
    // Two classes sharing one kTypeName would not be reported: the later line replaces the earlier
    // maker, and content using that name gets the later class.
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<SkeletonAnimation>();
    registry.Register<SkeletonGraphic>();
    registry.Register<TilemapRenderer>();
    registry.Register<ParallaxBackground>();
    registry.Register<LineRenderer>();
    registry.Register<MeshRenderer>();
    registry.Register<TextMesh>();
    registry.Register<ParticleEmitter>();
    registry.Register<ParticleTrail>();
    registry.Register<TrailRenderer>();
    registry.Register<AudioSource>();
    registry.Register<AudioListener>();
    registry.Register<RectTransform>();
    registry.Register<UICanvas>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<CanvasGroup>();
    registry.Register<RectMask>();
    registry.Register<ScrollView>();
    registry.Register<InputField>();
    registry.Register<Slider>();
    registry.Register<FocusScope>();
    // A class added to this list needs a kTypeName, which GV_COMPONENT supplies, a constructor
    // callable without arguments and no pure virtual left open, or Register does not compile.
    // Create returns nullptr for a name nobody registered.
    registry.Register<TouchArea>();
    // Physics, rendering, interface and audio components are added here as they arrive.
}

}  // namespace gv
