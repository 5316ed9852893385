# Shared by ./run and ./test: installs the Debian packages the build needs, when missing.
# Sourced, not run.

VELARION_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev
  fonts-liberation2 fonts-dejavu-core xdg-utils
  qt6-translations-l10n poppler-utils libsqlite3-dev qt6-base-private-dev libcups2-dev
)

velarion_install_packages() {
  local missing=()
  for p in "${VELARION_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

velarion_jobs() {
  nproc 2>/dev/null || echo 2
}
