#pragma once
// The texts the catalogues show by key: every relic's name and every shop item's name and
// description must be a key of every localisation table, so no language shows a bare key.

#include <string>
#include <vector>

namespace gv {

class CatalogueTextCheck {
public:
    // One line per missing key, naming the table, the catalogue file and the field. Reads the assets
    // set as Resources' root.
    static std::vector<std::string> CheckAssets();
};

}  // namespace gv
