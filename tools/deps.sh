#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# Sourced by ./play and ./test; nothing else downloads anything.

GRIMVALE_PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libbox2d-dev libopenal-dev nlohmann-json3-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
)
# Speeds up rebuilds when present; the build works without it.
GRIMVALE_OPTIONAL_PACKAGES=(ccache)

grimvale_missing_packages() {
    local pkg missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]}"
}

grimvale_install_deps() {
    local missing optional
    missing=$(grimvale_missing_packages "${GRIMVALE_PACKAGES[@]}")
    optional=$(grimvale_missing_packages "${GRIMVALE_OPTIONAL_PACKAGES[@]}")
    [ -z "$missing" ] && [ -z "$optional" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        if [ -n "$missing" ]; then
            echo "Grimvale needs these Debian packages: $missing" >&2
            echo "Install them with:" >&2
            echo "    sudo apt-get update && sudo apt-get install -y $missing $optional" >&2
            return 1
        fi
        return 0
    fi
    echo "Installing Debian packages: $missing $optional" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || { echo "apt-get update failed" >&2; return 1; }
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing $optional >/dev/null || {
        # ccache is optional: retry without it before giving up.
        # shellcheck disable=SC2086
        [ -n "$missing" ] && apt-get install -y -qq --no-install-recommends $missing >/dev/null
    } || { echo "apt-get install failed" >&2; return 1; }
}

grimvale_jobs() {
    local n
    n=${GRIMVALE_JOBS:-$(nproc 2>/dev/null || echo 2)}
    echo "$n"
}
