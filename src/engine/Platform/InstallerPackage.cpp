#include "engine/Platform/InstallerPackage.h"

namespace gv {

// Only the phone ports will have an installer to ask; on the desktop there is none.
std::string InstallerPackageName() { return {}; }

}  // namespace gv
