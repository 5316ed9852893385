# Shared by ./run and ./test: installs the Debian packages the build needs when missing,
# configures a build directory once, and stages the program folder. Sourced, not run, from the
# root of the sources.

# Real package names only: a name that another package merely provides is never reported as
# installed by dpkg-query, and would be asked for again at every start.
VELARION_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev
  fonts-liberation2 fonts-dejavu-core xdg-utils
  qt6-translations-l10n poppler-utils libsqlite3-dev qt6-base-private-dev libcups2-dev
)

velarion_install_packages() {
  local wanted=("${VELARION_PACKAGES[@]}" "$@")
  # One query for all: each dpkg-query reads the whole package database, which on a busy
  # machine takes most of a second.
  local -A installed=()
  local name want ok state
  while read -r name want ok state; do
    if [ "$want $ok $state" = "install ok installed" ]; then
      installed[$name]=1
    fi
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
  local missing=()
  for p in "${wanted[@]}"; do
    if [ -z "${installed[$p]:-}" ]; then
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

# Configures the build directory $1 with the options that follow, only when it has never been
# configured: afterwards ninja runs CMake again by itself whenever a CMakeLists changes.
velarion_configure() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

# The program folder: the folder named by VELARION_HOME (a relative name is taken from the
# folder ./run was started in, $1), else Velarion/ beside the sources.
velarion_home() {
  local home=${VELARION_HOME:-$PWD/Velarion}
  case $home in
    /*) ;;
    *) home=$1/$home ;;
  esac
  printf '%s\n' "$home"
}

# Earlier versions kept the program folder in build/Velarion/ ($1). When it holds anything and
# the program folder ($2) does not exist yet, it moves there once, whole. Across file systems
# it is copied beside its destination first and renamed, and the old folder goes only after
# that, so an interrupted move leaves the old folder whole and is simply redone.
velarion_adopt_old_folder() {
  local old=$1 new=$2
  if [ ! -d "$old" ] || [ -e "$new" ] || [ -z "$(ls -A "$old")" ]; then
    return 0
  fi
  local parent
  parent=$(dirname "$new")
  mkdir -p "$parent"
  echo "Moving the program folder from $old to $new"
  if [ "$(stat -c %d "$old")" = "$(stat -c %d "$parent")" ]; then
    mv -T "$old" "$new"
  else
    local copy="$parent/.$(basename "$new").moving"
    rm -rf "$copy"
    cp -a "$old" "$copy"
    mv -T "$copy" "$new"
    rm -rf "$old"
  fi
}

# Copies the built file $1 to $2 when they differ, through a temporary file renamed over the
# old one, so that a copy of the program already running from the folder is never cut short.
velarion_stage() {
  local from=$1 to=$2
  if cmp -s "$from" "$to"; then
    return 0
  fi
  local tmp
  tmp="$(dirname "$to")/.$(basename "$to").new"
  cp -f "$from" "$tmp"
  mv -f "$tmp" "$to"
}
