/*
 * Carries out one navigation command inside a focus scope. Apply deals with back and submit itself
 * and lets the focused control use left or right first; for the other moves it collects the
 * scope's usable controls in reading order, asks Neighbour for an index into that list and focuses
 * the control found there. The list is built anew for each move, so it follows controls that
 * appear, hide or shift. Next and Previous depend on the list's order, while the four directions
 * go by the rectangles.
 */
#include "engine/UI/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Selectable.h"

namespace gv {

namespace {

// Controls level with the focused one across the move (a button in the same row for left and right)
// come first; only when there is none does the focus go to one off the line, where the distance
// across weighs this much more than the distance along the move.
constexpr float kPerpendicularWeight = 2.0f;
// Larger than ordinary canvas distances, so a control on the line beats one off it however far
// away it is.
constexpr float kOffTheLinePenalty = 1.0e6f;

// Other commands give a zero vector, which Neighbour answers with -1.
Vec2 DirectionOf(NavigationCommand command) {
    switch (command) {
        case NavigationCommand::Up: return {0.0f, -1.0f};  // canvas y grows downward
        case NavigationCommand::Down: return {0.0f, 1.0f};
        case NavigationCommand::Left: return {-1.0f, 0.0f};
        case NavigationCommand::Right: return {1.0f, 0.0f};
        default: return {};
    }
}

// How far apart two rectangles are across the move: 0 when they overlap on that axis.
float PerpendicularGap(const UIRect& a, const UIRect& b, Vec2 direction) {
    // A sideways move compares the y ranges: 0 to 40 against 60 to 100 gives a gap of 20.
    if (direction.x != 0.0f) return std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
}

// An object may carry several selectables; the highest ReportRank wins, and the earlier component
// on a tie. Null when none is enabled.
Selectable* BestControlOf(const GameObject& object) {
    Selectable* best = nullptr;
    for (const auto& component : object.components()) {
        if (component->IsDestroying() || !component->enabled()) continue;
        auto* selectable = dynamic_cast<Selectable*>(component.get());
        if (selectable && (!best || selectable->ReportRank() > best->ReportRank())) best = selectable;
    }
    return best;
}

}  // namespace

// Walks the children depth first. An inactive child hides its whole branch, but one whose control
// is unusable is merely left out, and its children are still visited.
void FocusNavigator::CollectBelow(const GameObject& object, const FocusScope& scope, std::vector<Control>& out) {
    for (Transform* child : object.transform().children()) {
        const GameObject& next = child->gameObject();
        if (!next.activeSelf() || next.IsDestroying()) continue;
        // A screen inside this one keeps its controls.
        if (auto* inner = next.GetComponent<FocusScope>(); inner && inner != &scope && inner->enabled()) continue;
        Selectable* control = BestControlOf(next);
        const auto* rect = next.GetComponent<RectTransform>();
        if (control && rect && control->IsInteractable() && rect->canvasRect().width > 0.0f &&
            rect->canvasRect().height > 0.0f) {
            out.push_back({control, const_cast<GameObject*>(&next), rect});
        }
        CollectBelow(next, scope, out);
    }
}

void FocusNavigator::Collect(const FocusScope& scope, std::vector<Control>& out) {
    out.clear();
    if (!scope.gameObject().activeInHierarchy()) return;
    CollectBelow(scope.gameObject(), scope, out);
    // Reading order: rows from the top (controls whose middles are within half a height of each
    // other share a row), each row from the left.
    std::stable_sort(out.begin(), out.end(), [](const Control& a, const Control& b) {
        return a.rect->canvasRect().center().y < b.rect->canvasRect().center().y;
    });
    // A row is measured from its first control, not from the previous one. With heights of 40 the
    // limit is 20: centres at 100 and 115 share a row, and 125 starts the next.
    size_t rowStart = 0;
    // Runs one step past the end to close the last row; the size test comes first, so out[i] is
    // not read there.
    for (size_t i = 1; i <= out.size(); ++i) {
        const bool rowEnds = i == out.size() || [&] {
            const UIRect& first = out[rowStart].rect->canvasRect();
            const UIRect& here = out[i].rect->canvasRect();
            return here.center().y - first.center().y > std::min(first.height, here.height) * 0.5f;
        }();
        if (!rowEnds) continue;
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(rowStart), out.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const Control& a, const Control& b) {
                             return a.rect->canvasRect().center().x < b.rect->canvasRect().center().x;
                         });
        rowStart = i;
    }
}

// Answers an index into `controls`, or -1 when there is nowhere to go. Next and Previous go round
// the ends: of 5 controls, Next from 4 gives 0 and Previous from 0 gives 4. With no current
// control, Previous takes the last and the other moves the first.
int FocusNavigator::Neighbour(const std::vector<Control>& controls, int current, NavigationCommand command) {
    const int count = static_cast<int>(controls.size());
    if (count == 0) return -1;
    if (command == NavigationCommand::Next) return current < 0 ? 0 : (current + 1) % count;
    if (command == NavigationCommand::Previous) return current < 0 ? count - 1 : (current + count - 1) % count;
    const Vec2 direction = DirectionOf(command);
    if (direction.x == 0.0f && direction.y == 0.0f) return -1;
    if (current < 0 || current >= count) return 0;
    const UIRect& from = controls[static_cast<size_t>(current)].rect->canvasRect();
    int best = -1, wrap = -1;
    float bestScore = 0.0f, wrapScore = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i == current) continue;
        const UIRect& to = controls[static_cast<size_t>(i)].rect->canvasRect();
        const Vec2 delta = to.center() - from.center();
        const float along = delta.x * direction.x + delta.y * direction.y;
        const float across = PerpendicularGap(from, to, direction);
        const float offTheLine = across > 0.0f ? kOffTheLinePenalty : 0.0f;
        // Centres within half a unit along the move count as neither ahead nor behind. A control
        // 300 ahead on the line scores 300; one 50 ahead but 10 off it scores 1,000,070 and loses.
        if (along > 0.5f) {
            const float score = offTheLine + along + kPerpendicularWeight * across;
            if (best < 0 || score < bestScore) {
                best = i;
                bestScore = score;
            }
        } else if (along < -0.5f) {
            // Past the last control the focus comes round to the far end of the same line.
            const float score = offTheLine + kPerpendicularWeight * across - std::fabs(along);
            // The distance is subtracted, so the farthest wins: 300 behind scores -300 and beats
            // 100 behind at -100.
            if (wrap < 0 || score < wrapScore) {
                wrap = i;
                wrapScore = score;
            }
        }
    }
    // Coming round is a last resort: anything ahead, even off the line, is taken first.
    return best >= 0 ? best : wrap;
}

// Answers true when the command was used, false when there was nothing to submit or nowhere to
// move.
bool FocusNavigator::Apply(FocusScope& scope, NavigationCommand command) {
    if (command == NavigationCommand::Cancel || command == NavigationCommand::Pause) {
        scope.Back(command);
        return true;
    }
    // Must come before focused() is read, so that a submit or move starts from the focus it
    // settles.
    scope.EnsureFocus();
    Selectable* focused = scope.focused();
    if (command == NavigationCommand::Submit) {
        if (!focused) return false;
        focused->Submit();
        return true;
    }
    // A control that uses the step itself keeps the focus; otherwise the command goes on as a
    // move.
    if (focused && (command == NavigationCommand::Left || command == NavigationCommand::Right) &&
        focused->Step(command == NavigationCommand::Left ? -1 : 1)) {
        return true;
    }
    std::vector<Control> controls;
    Collect(scope, controls);
    int current = -1;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].object == scope.focusedObject()) current = static_cast<int>(i);
    }
    const int next = Neighbour(controls, current, command);
    // With a single control, Next comes back to the same index, which counts as no move.
    if (next < 0 || next == current) return false;
    const Control& target = controls[static_cast<size_t>(next)];
    scope.Focus(target.object);
    // The new control may lie outside the visible part of a scroll view, so it is brought into
    // sight.
    if (auto* scroll = target.object->GetComponentInParent<ScrollView>()) scroll->ScrollIntoView(*target.rect);
    return true;
}

}  // namespace gv
