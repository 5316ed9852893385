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

# Earlier versions kept the program folder in build/Velarion/ ($1). When that folder holds
# anything, it moves once, whole, into the program folder ($2) if the program folder is missing
# or holds nothing of the firm's (velarion_holds_data; $3 is the first-access password file as
# mkaccess writes it). When both hold the firm's data, ./run stops and names both rather than
# start on either.
#
# The move survives a power cut at any step. Each entry of the old folder is copied beside its
# place in the program folder as ".<name>.moving" (a copy even on one disk: after a power cut,
# a name moved between two folders may show in both or in neither, while a name changed within
# one folder shows as one of the two). Once the copies' files and folders are on the disk, the
# mark ".<old folder's name>.moved" is written: from then on the copies are whole, and the
# renames into place are finished by whichever ./run comes next. The old folder goes only once
# the renames are on the disk, the mark last. Copies found without the mark were cut short and
# are made again from the old folder, which is still whole then.
velarion_adopt_old_folder() {
  local old=$1 new=$2 first_access=$3
  local mark entry
  mark="$new/.$(basename "$old").moved"
  if [ ! -e "$mark" ]; then
    if [ -d "$new" ]; then
      velarion_entries "$new" -name '.?*.moving' || return
      for entry in "${velarion_found[@]}"; do
        velarion_move_step rm -rf "$entry" || return
      done
    fi
    if [ ! -d "$old" ] || [ -z "$(ls -A "$old")" ] || { [ -e "$new" ] && [ ! -d "$new" ]; }; then
      return 0
    fi
    if [ -d "$new" ] && velarion_holds_data "$new" "$first_access"; then
      if velarion_holds_data "$old" "$first_access"; then
        echo "The program folder $new and the folder of an earlier version, $old, both hold the firm's data (archives, attachments or a changed password): the program starts on neither. Keep the one in use, move the other away and start ./run again." >&2
        return 1
      fi
      return 0
    fi
    echo "Moving the program folder from $old to $new"
    velarion_make_folder "$new" "$old" || return
    velarion_copy_entries "$old" "$new" || return
    velarion_move_step touch "$mark" || return
    velarion_sync "$new" || return
  fi
  local name
  velarion_entries "$new" -name '.?*.moving' || return
  for entry in "${velarion_found[@]}"; do
    name=${entry##*/.}
    velarion_move_step mv -f -T "$entry" "$new/${name%.moving}" || return
  done
  velarion_sync "$new" || return
  if [ -e "$old" ]; then
    velarion_move_step rm -rf "$old" || return
    velarion_sync "$(dirname "$old")" || return
  fi
  velarion_move_step rm -f "$mark" || return
  velarion_sync "$new"
}

# Each step of the move goes through these two, so that a test can stop it after any step, as
# a power cut would, and tell which bytes and names had reached the disk by then.
velarion_move_step() {
  "$@"
}
# Puts the named files and folders on the disk (a folder: the names it holds).
velarion_sync() {
  printf '%s\0' "$@" | xargs -0 -r sync --
}

# Sets the array velarion_found to the paths find prints for the arguments; fails when find
# does, as it does on a folder it cannot read whole. (An empty name closes a whole list: bash's
# own word on a process substitution's end is not always right.)
velarion_find() {
  velarion_found=()
  mapfile -d '' velarion_found < <(find "$@" -print0 && printf '\0')
  if [ ${#velarion_found[@]} -eq 0 ] || [ -n "${velarion_found[-1]}" ]; then
    return 1
  fi
  unset 'velarion_found[-1]'
}
# The entries of the folder $1 that match the find tests that follow, in velarion_found. A
# folder named through a symbolic link is listed too.
velarion_entries() {
  local dir=$1
  shift
  velarion_find -H "$dir" -mindepth 1 -maxdepth 1 "$@"
}

# Makes the program folder $1 with the permissions and group of the old folder $2, as the
# folder itself used to be moved, and puts its name, and any parent made with it, on the disk.
velarion_make_folder() {
  local new=$1 old=$2
  local made=() dir=$new
  while [ ! -e "$dir" ]; do
    made+=("$dir")
    dir=$(dirname "$dir")
  done
  if [ ${#made[@]} -eq 0 ]; then
    return 0
  fi
  velarion_move_step mkdir -p "$new" || return
  chgrp --reference="$old" "$new" 2>/dev/null || true
  chmod --reference="$old" "$new" || return
  velarion_sync "$dir" "${made[@]}"
}

# Copies each entry of $1 into $2 as ".<name>.moving", then puts on the disk every file's bytes
# and every folder's names in the copies, and the copies' names in $2.
velarion_copy_entries() {
  local old=$1 new=$2
  local entry copies=()
  velarion_entries "$old" || return
  for entry in "${velarion_found[@]}"; do
    copies+=("$new/.${entry##*/}.moving")
    velarion_move_step cp -a -T "$entry" "${copies[-1]}" || return
  done
  velarion_find "${copies[@]}" \( -type f -o -type d \) || return
  velarion_sync "${velarion_found[@]}" "$new"
}

# Whether the folder $1 holds anything of the firm's (or cannot be read through). It holds
# nothing while it holds only what ./run and a first start put in a new folder (the program,
# the guide, their staging copies, the first-access password file, byte for byte as $2, and
# the program's log), files with nothing in them (an archive a window created and nothing was
# saved into), empty folders and a disk's lost+found.
velarion_holds_data() {
  local dir=$1 first_access=$2
  local entry listing
  velarion_entries "$dir" || return 0
  for entry in "${velarion_found[@]}"; do
    case ${entry##*/} in
      velarion | Guida.pdf | .velarion.new | .Guida.pdf.new | velarion.log | velarion.log.1 | lost+found) continue ;;
      unins000.dll) cmp -s "$entry" "$first_access" && continue ;;
    esac
    if [ -L "$entry" ]; then
      return 0
    elif [ -f "$entry" ]; then
      [ -s "$entry" ] && return 0
    elif [ -d "$entry" ]; then
      listing=$(ls -A "$entry") || return 0
      [ -n "$listing" ] && return 0
    else
      return 0
    fi
  done
  return 1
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
