# Shared by ./run and ./test: make sure the build tools and libraries are there. Installs the
# missing Debian packages when run as root; otherwise says exactly what to install and stops.
# shellcheck shell=bash

lumenary_require_packages() {
  local packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libvterm-dev libncurses-dev tmux python3 binutils dpkg-dev groff-base "$@")
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >/dev/null \
      || { apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >/dev/null; } \
      || { echo "apt-get could not install: ${missing[*]}" >&2; return 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

lumenary_configure() {  # lumenary_configure <build dir> [cmake options...]
  local dir=$1
  shift
  echo "Configuring ${dir#"$LUMENARY_ROOT/"}/ with cmake..."
  cmake -S "$LUMENARY_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# A first build takes from half a minute to several minutes: say so, and let ninja show how far it
# is ([done/total] before each step; one line that keeps changing in a terminal).
lumenary_build() {  # lumenary_build <build dir> [ninja options...]
  local dir=$1
  shift
  echo "Building in ${dir#"$LUMENARY_ROOT/"}/ with ninja; [done/total] counts the steps (the first build takes minutes)."
  ninja -C "$dir" "$@"
}
