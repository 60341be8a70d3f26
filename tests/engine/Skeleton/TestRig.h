/*
 * Holds the rig as JSON text and a helper that parses it from memory, giving each caller its own
 * freshly parsed data to share between skeletons.
 */
#pragma once
// A small character rig shared by the skeleton tests: a two-bone arm, a head slot dressed by skins,
// and a run cycle with steps.

#include <memory>
#include <string>

#include "engine/Skeleton/SkeletonLoader.h"

namespace gv::test {

// Tests address bones and slots by position, so the order here matters: root, arm, hand are bones
// 0 to 2, and head, body, item are slots 0 to 2. The gaps are deliberate input: the item slot has
// no attachment, a translate key has no x, and "still" is empty.
inline const char* kTestRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 2, "y": 0, "scaleX": 2}
  ],
  "slots": [
    {"name": "head", "bone": "root", "attachment": "head", "color": "ff000080"},
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "item", "bone": "hand"}
  ],
  "skins": {
    "default": {
      "head": {"head": {"region": "head_plain"}},
      "body": {"body": {"region": "body_plain"}},
      "item": {"sword": {"region": "sword", "x": 0.5, "width": 2, "height": 0.5}}
    },
    "head_cat": {"head": {"head": {"region": "head_cat"}}},
    "body_knight": {"body": {"body": {"region": "body_knight"}}},
    "head_knight": {"head": {"head": {"region": "head_knight"}}}
  },
  "animations": {
    "run": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}],
                        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "y": 2}],
                        "scale": [{"time": 0.5, "x": 2, "y": 3}]}},
      "events": [{"time": 0, "name": "Start"}, {"time": 0.25, "name": "Step"}, {"time": 0.75, "name": "Step"}]
    },
    "run_Item": {
      "duration": 1,
      "slots": {"item": {"attachment": [{"time": 0, "name": "sword"}, {"time": 0.5, "name": null}]}}
    },
    "jump": {"duration": 0.5, "events": [{"time": 0.5, "name": "Land"}]},
    "still": {}
  }
})";

// No such file is read; the name is what a LoadError would report if the text above stopped
// parsing.
inline std::shared_ptr<const SkeletonData> LoadTestRig() { return SkeletonLoader::Parse(kTestRig, "test_rig.json"); }

}  // namespace gv::test
