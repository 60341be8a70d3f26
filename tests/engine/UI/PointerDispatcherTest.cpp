/*
 * Feeds hand-made pointer events to a PointerDispatcher over a small canvas and compares the exact
 * order of the callbacks that come out. Elements carry a recording listener that appends to one
 * log shared through the fixture, so the order between elements is checked as well as the order
 * within one. Each test calls Run, which lays out the canvas, empties the log and dispatches one
 * batch. The dispatcher and the world live as long as the test, so a finger pressed in one batch
 * is still held in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"

using namespace gv;

namespace {

// Writes every event it receives as "name:event:finger" into a shared log.
class Recorder : public Component, public PointerListener {
    GV_COMPONENT(Recorder)
public:
    // Borrowed from the fixture. It must be set before the first event arrives, because Note
    // writes through it; AddElement does so as it adds the component.
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(const PointerData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerData& d) override { Note("exit", d); }
    void OnPointerDown(const PointerData& d) override { Note("down", d); }
    void OnPointerUp(const PointerData& d) override { Note("up", d); }
    void OnPointerClick(const PointerData& d) override { Note("click", d); }
    void OnBeginDrag(const PointerData& d) override { Note("begin", d); }
    void OnDrag(const PointerData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerData& d) override { Note("end", d); }

private:
    void Note(const char* what, const PointerData& d) {
        log->push_back(gameObject().name() + ":" + what + ":" + std::to_string(d.fingerId));
    }
};

// A canvas on a half-size screen (so reference and screen pixels differ) with two buttons side by
// side, A over the left half and B over the right half, each 200x100 reference pixels.
class PointerDispatcherTest : public testing::Test {
protected:
    // A covers x 100 to 300 and B x 300 to 500, both y 100 to 200, so the tests' x of 150 falls
    // well inside A and 350 well inside B.
    PointerDispatcherTest() {
        m_root = world.CreateObject("Canvas");
        canvas = m_root->AddComponent<UICanvas>();
        a = AddElement("A", m_root, {100, 100}, {200, 100});
        b = AddElement("B", m_root, {300, 100}, {200, 100});
    }

    // Makes an element that can be hit through its Image. With listens false it gets no Recorder,
    // so it can still be hit but has no listener of its own.
    GameObject* AddElement(const char* name, GameObject* parent, Vec2 topLeft, Vec2 size, bool listens = true) {
        GameObject* object = world.CreateObject(name);
        object->transform().SetParent(&parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        // With anchors and pivot all at zero, topLeft is simply the offset from the parent's top
        // left corner, for nested elements too.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = topLeft;
        rect->sizeDelta = size;
        object->AddComponent<Image>();
        if (listens) object->AddComponent<Recorder>()->log = &log;
        return object;
    }

    // Layout comes first so that hit testing sees elements added or changed since the last batch.
    // Clearing the log limits each expectation to this batch, while held fingers carry over in the
    // dispatcher.
    void Run(std::vector<PointerEvent> events) {
        canvas->Layout({960, 540});
        log.clear();
        dispatcher.Dispatch(*canvas, events);
    }

    // Positions are in reference pixels although the canvas is laid out for a 960x540 screen:
    // (150, 150) lands in A without any scaling.
    static PointerEvent Touch(int finger, PointerPhase phase, Vec2 at) {
        return {.fingerId = finger, .phase = phase, .positionPixels = at};
    }

    World world;
    UICanvas* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    PointerDispatcher dispatcher;
    std::vector<std::string> log;

private:
    GameObject* m_root = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(PointerDispatcherTest, TapOnOneElementClicksIt) {
    // The finger wanders by (5, 2), about 5.4 pixels, which is still too little to start a drag,
    // so the release counts as a click.
    Run({Touch(1, PointerPhase::Down, {150, 150}), Touch(1, PointerPhase::Move, {155, 152}),
         Touch(1, PointerPhase::Up, {155, 152})});
    EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:up:1", "A:click:1", "A:exit:1"}));
}

TEST_F(PointerDispatcherTest, ReleasingOverAnotherElementIsNoClick) {
    Run({Touch(1, PointerPhase::Down, {150, 150}), Touch(1, PointerPhase::Move, {350, 150}),
         Touch(1, PointerPhase::Up, {350, 150})});
    // The drag stays with A, where the press began, even though the finger is over B; B only sees
    // the enter and exit. Up is sent before end, and the lifted touch then leaves the element
    // below it.
    EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:exit:1", "B:enter:1", "A:begin:1", "A:drag:1", "A:up:1",
                        "A:end:1", "B:exit:1"}));
}

TEST_F(PointerDispatcherTest, DragWithinTheElementEndsWithoutAClick) {
    // The first move of 20 pixels starts the drag and reports begin and drag together; the second
    // adds just a drag. Having dragged rules out the click even though the release is still over
    // A.
    Run({Touch(1, PointerPhase::Down, {110, 150}), Touch(1, PointerPhase::Move, {130, 150}),
         Touch(1, PointerPhase::Move, {140, 150}), Touch(1, PointerPhase::Up, {140, 150})});
    EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:begin:1", "A:drag:1", "A:drag:1", "A:up:1", "A:end:1",
                        "A:exit:1"}));
}

TEST_F(PointerDispatcherTest, TwoFingersHoldTwoElementsIndependently) {
    Run({Touch(1, PointerPhase::Down, {150, 150}), Touch(2, PointerPhase::Down, {350, 150})});
    Run({Touch(1, PointerPhase::Up, {150, 150}), Touch(2, PointerPhase::Move, {352, 150})});
    // Finger 2 moved 2 pixels inside B, which neither changes its element nor starts a drag, so it
    // logs nothing.
    EXPECT_EQ(log, (Log{"A:up:1", "A:click:1", "A:exit:1"}));
    // A new touch can reuse the lifted finger's number while finger 2 is still held.
    Run({Touch(1, PointerPhase::Down, {350, 160}), Touch(2, PointerPhase::Up, {350, 150}),
         Touch(1, PointerPhase::Up, {350, 160})});
    // Both fingers hold B at once, and each gets its own up, click and exit: finger 2's release
    // does not end the new press of finger 1.
    EXPECT_EQ(log, (Log{"B:enter:1", "B:down:1", "B:up:2", "B:click:2", "B:exit:2", "B:up:1", "B:click:1",
                        "B:exit:1"}));
}

TEST_F(PointerDispatcherTest, TopmostTargetWinsAndSkippedElementsLetPointersThrough) {
    // C lies over A's right half, drawn later, so it is on top.
    GameObject* c = AddElement("C", a, {100, 0}, {100, 100});
    // C starts 100 right of A's corner, so it spans x 200 to 300, and (250, 150) lies in both.
    // Only C hears of it, though A is its parent.
    Run({Touch(1, PointerPhase::Down, {250, 150}), Touch(1, PointerPhase::Up, {250, 150})});
    EXPECT_EQ(log, (Log{"C:enter:1", "C:down:1", "C:up:1", "C:click:1", "C:exit:1"}));

    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*skip)(GameObject&);
    } skips[] = {
        {"inactive", [](GameObject& o) { o.SetActive(false); }},
        {"not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
        {"graphic disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const auto& s : skips) {
        SCOPED_TRACE(s.what);
        // Undoes the previous case's change, so each case tests one reason for skipping C on its
        // own.
        c->SetActive(true);
        c->GetComponent<Image>()->raycastTarget = true;
        c->GetComponent<Image>()->SetEnabled(true);
        s.skip(*c);
        Run({Touch(1, PointerPhase::Down, {250, 150}), Touch(1, PointerPhase::Up, {250, 150})});
        EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:up:1", "A:click:1", "A:exit:1"}));
    }
}

TEST_F(PointerDispatcherTest, ElementWithoutListenerSendsToItsParent) {
    // The label covers A exactly, so it is the one hit, and the events climb to A's listener.
    AddElement("Label", a, {0, 0}, {200, 100}, false);
    Run({Touch(1, PointerPhase::Down, {150, 150}), Touch(1, PointerPhase::Up, {150, 150})});
    EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:up:1", "A:click:1", "A:exit:1"}));
}

TEST_F(PointerDispatcherTest, MouseHoversWithoutButtonAndStaysAfterRelease) {
    const auto mouse = [](PointerPhase phase, Vec2 at, int button) {
        return PointerEvent{.fingerId = PointerEvent::kMouseFinger, .phase = phase, .positionPixels = at, .button = button};
    };
    // The middle button's press and release leave no entry; only the primary button presses.
    // Unlike a lifted touch, the mouse stays over A after its release and exits only on moving to
    // B.
    Run({mouse(PointerPhase::Move, {150, 150}, 0), mouse(PointerPhase::Down, {150, 150}, PointerEvent::kMiddleButton),
         mouse(PointerPhase::Up, {150, 150}, PointerEvent::kMiddleButton),
         mouse(PointerPhase::Down, {150, 150}, PointerEvent::kPrimaryButton),
         mouse(PointerPhase::Up, {150, 150}, PointerEvent::kPrimaryButton), mouse(PointerPhase::Move, {350, 150}, 0)});
    EXPECT_EQ(log, (Log{"A:enter:0", "A:down:0", "A:up:0", "A:click:0", "A:exit:0", "B:enter:0"}));
}

TEST_F(PointerDispatcherTest, ElementDestroyedWhilePressedIsForgotten) {
    Run({Touch(1, PointerPhase::Down, {150, 150})});
    // Destroyed at once, between two batches, while finger 1 still holds it. The later move and
    // release must then reach no listener, neither a drag nor an up.
    world.DestroyImmediate(a);
    Run({Touch(1, PointerPhase::Move, {180, 150}), Touch(1, PointerPhase::Up, {180, 150})});
    EXPECT_EQ(log, Log{});
}

}  // namespace
