# Installs the Debian packages a script needs: only those missing, through sudo when not root.
install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the game needs, and what running it needs (fonts).
HALVORA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libsdl2-mixer-dev libssl-dev nlohmann-json3-dev libbox2d-dev lld)
HALVORA_RUN_PACKAGES=(fonts-dejavu-core fonts-wqy-microhei)
# xvfb (and xauth, which xvfb-run needs) for CI's run of the game in a window on a virtual X server.
HALVORA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)

# What scripts/format needs.
HALVORA_FORMAT_PACKAGES=(clang-format git)

# What scripts/fuzz needs: clang with libFuzzer and its sanitizer runtimes.
HALVORA_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
