#pragma once
// The package name of the store app that installed the game ("com.android.vending" on a phone
// installed from its store). A desktop build is installed by no store and answers empty text.

#include <string>

namespace gv {

std::string InstallerPackageName();

}  // namespace gv
