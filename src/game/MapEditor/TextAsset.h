#pragma once
// A text file of the game's content handed around whole: a hand-made level's map travels to the
// level scene as one of these (mailbox key "MapAsset").

#include <memory>
#include <string>

struct TextAsset {
    // The asset's path under the assets folder, for messages.
    std::string name;
    std::string text;
};

using TextAssetRef = std::shared_ptr<const TextAsset>;
