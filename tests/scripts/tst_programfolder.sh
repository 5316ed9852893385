#!/usr/bin/env bash
# The one-time move of an old program folder into the program folder (scripts/setup.sh, $1):
# it moves only into a program folder that holds nothing of the firm's (table "folders"), and
# a power cut after any of its steps, followed by the next ./run, loses and duplicates nothing
# (tables "cut-missing" and "cut-staged", one for each kind of program folder it moves into).
# $2 names the table to run.
set -euo pipefail
source "$1"
table=$2
case $table in
  folders | cut-missing | cut-staged) ;;
  *) echo "unknown table: $table" >&2 && exit 2 ;;
esac

work=$(mktemp -d)
# The program folder goes on another file system when the machine has one beside the temporary
# folder (a tmpfs on /dev/shm); else both lie on one, which takes the same steps, as the move
# copies even on one disk.
other=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$other"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The first-access password file, as mkaccess writes one.
first_access=$work/first-access
printf '[Accesso]\r\nValore=9F3A0C77E1\r\n' >"$first_access"

# Makes the folder $1 from the items that follow: "name=bytes" a file ("name=" an empty one,
# "name=@first" the first-access password file), "name/" a folder. A lone "-" makes nothing.
make_tree() {
  local dir=$1 item path
  shift
  if [ "${1-}" = - ]; then
    return 0
  fi
  mkdir -p "$dir"
  for item in "$@"; do
    path=$dir/${item%%=*}
    case $item in
      */) mkdir -p "$path" ;;
      *=@first) mkdir -p "${path%/*}" && cp "$first_access" "$path" ;;
      *=*) mkdir -p "${path%/*}" && printf '%s' "${item#*=}" >"$path" ;;
    esac
  done
}

# The firm's data as an earlier version left it in build/Velarion/.
old_data="Clienti.pro=Rossi unins000.dll=changed velarion=old .vl-1.tmp=half"
old_data+=" Documenti_Allegati/patente.pdf=scan Documenti_Allegati/2026/contratto.pdf=signed"

# A fixture: the sources' folder $src with build/Velarion/ made of $1, and the program folder
# $home/$2 made of $3, each word an item of make_tree ($2 "link>folder": the program folder is
# a symbolic link to that folder). After the move, $4: moved (the old folder's entries in the
# program folder, over what was there), or kept (both as they were).
# $work/expected holds the two roots as the move must leave them, $work/fixture as they start.
src=$work/src
home=$other/home
old=$src/build/Velarion
make_fixture() {
  local old_spec=$1 target=$2 target_spec=$3 outcome=$4
  rm -rf "$src" "$home" "$work/expected" "$work/fixture"
  mkdir -p "$src/build" "$home"
  # shellcheck disable=SC2086
  make_tree "$old" $old_spec
  new=$home/${target%%>*}
  # shellcheck disable=SC2086
  make_tree "$home/${target#*>}" $target_spec
  if [ "${target#*>}" != "$target" ]; then
    ln -s "${target#*>}" "$new"
  fi
  mkdir "$work/expected" "$work/fixture"
  cp -a "$src" "$home" "$work/fixture/"
  cp -a "$src" "$home" "$work/expected/"
  if [ "$outcome" = moved ]; then
    mkdir -p "$work/expected/home/$target"
    cp -a "$old/." "$work/expected/home/$target/"
    rm -r "$work/expected/src/build/Velarion"
  fi
}
reset_fixture() {
  rm -rf "$src" "$home"
  cp -a "$work/fixture/src" "$src"
  cp -a "$work/fixture/home" "$home"
}

check_roots() {
  local what=$1 differences
  if ! differences=$(diff -r "$work/expected/src" "$src" 2>&1 && diff -r "$work/expected/home" "$home" 2>&1); then
    fail "$what: the folders are not as the move must leave them"$'\n'"$differences"
  fi
}

# ---------------------------------------------------------------------------------------------
# Which folder ./run takes; stopped: both folders named, nothing touched.
adopt_cases=(
  "missing program folder|$old_data|-|moved"
  "empty program folder|$old_data||moved"
  "program folder an earlier ./run staged|$old_data|velarion=new Guida.pdf=guide .velarion.new=half unins000.dll=@first velarion.log=line Clienti.pro= Documenti_Allegati/ lost+found/|moved"
  "archive in the program folder|$old_data|unins000.dll=@first Clienti.pro=Bianchi|stopped"
  "changed password in the program folder|$old_data|unins000.dll=other|stopped"
  "attachment in the program folder|$old_data|Documenti_Allegati/a.pdf=scan|stopped"
  "archive in a program folder named through a link|$old_data|Clienti.pro=Bianchi|stopped|link>noleggio"
  "old folder with nothing of the firm's|velarion=old unins000.dll=@first Clienti.pro=|Clienti.pro=Bianchi|kept"
  "no old folder|-|Clienti.pro=Bianchi|kept"
)
[ "$table" = folders ] || adopt_cases=()
for row in "${adopt_cases[@]}"; do
  IFS='|' read -r name old_spec target_spec outcome target <<<"$row"
  make_fixture "$old_spec" "${target:-noleggio}" "$target_spec" "${outcome/stopped/kept}"
  rc=0
  (velarion_adopt_old_folder "$old" "$new" "$first_access") >"$work/out" 2>"$work/err" || rc=$?
  if [ "$outcome" = stopped ]; then
    [ "$rc" -ne 0 ] || fail "$name: ./run would go on"
    if ! grep -qF "$old" "$work/err" || ! grep -qF "$new" "$work/err"; then
      fail "$name: the message does not name both folders: $(cat "$work/err")"
    fi
  elif [ "$rc" -ne 0 ]; then
    fail "$name: stopped with $rc: $(cat "$work/err")"
  elif [ "$outcome" = moved ] && [ "$(cat "$work/out")" != "Moving the program folder from $old to $new" ]; then
    fail "$name: the move was not told: $(cat "$work/out")"
  fi
  check_roots "$name"
done

# ---------------------------------------------------------------------------------------------
# Power cuts. A model of what reaches the disk: a file's bytes once the file is synced, a
# folder's names once the folder is synced. After a cut a file not synced since it was written
# is empty, and each folder changed since its last sync shows either its names at that sync or
# its names at the cut, or those at the cut with one of the changes undone (a later change
# kept and an earlier one lost). Files and folders are known by device and inode, so that a
# name found in a folder's names leads to the bytes and names kept for it.
declare -A ID LISTED SYNCED BYTES NOW

# Reads, with one find, what is at and below the paths $2... down to the depth $1 (empty: all
# the way): the identity of each path in ID, the names each folder holds, in a fixed order, in
# LISTED (by identity).
list_tree() {
  local depth=$1 level path type id
  shift
  ID=() LISTED=()
  while IFS=$'\t' read -r level path type id; do
    ID[$path]=$id
    if [ "$level" -gt 0 ]; then
      LISTED[${ID[${path%/*}]}]+="${path##*/}"$'\t'"$type"$'\t'"$id"$'\n'
    fi
  done < <(find "$@" ${depth:+-maxdepth "$depth"} -printf '%d\t%p\t%y\t%D:%i\n' | LC_ALL=C sort -t $'\t' -k2,2)
}
# What a sync of the paths that follow puts on the disk.
keep_on_disk() {
  local path id
  list_tree 1 "$@"
  for path in "$@"; do
    id=${ID[$path]}
    if [ -d "$path" ]; then
      SYNCED[$id]=${LISTED[$id]-}
    elif [ -f "$path" ]; then
      IFS= read -r -d '' "BYTES[$id]" <"$path" || true
    fi
  done
}
model_start() {
  local path id
  list_tree "" "$src" "$home"
  SYNCED=() BYTES=()
  for id in "${!LISTED[@]}"; do
    SYNCED[$id]=${LISTED[$id]}
  done
  for path in "${!ID[@]}"; do
    if [ -f "$path" ]; then
      IFS= read -r -d '' "BYTES[${ID[$path]}]" <"$path" || true
    fi
  done
}

# Runs the move with its steps recorded, cut after step $1 (past the last one: once it has
# returned). The steps it took are in $work/steps, what had reached the disk and what the
# folders held at the cut in $work/model.
run_cut() {
  : >"$work/steps"
  (
    cut_after=$1
    steps=0
    cut() {
      local id path bytes
      list_tree "" "$src" "$home"
      NOW=()
      for id in "${!LISTED[@]}"; do
        NOW[$id]=${LISTED[$id]}
      done
      # A file written again since its sync has lost its bytes.
      for path in "${!ID[@]}"; do
        id=${ID[$path]}
        if [ -f "$path" ] && [ -n "${BYTES[$id]+x}" ]; then
          IFS= read -r -d '' bytes <"$path" || true
          [ "$bytes" = "${BYTES[$id]}" ] || unset "BYTES[$id]"
        fi
      done
      declare -p SYNCED BYTES NOW >"$work/model"
      exit 0
    }
    step_done() {
      steps=$((steps + 1))
      echo "$*" >>"$work/steps"
      if [ "$steps" -eq "$cut_after" ]; then
        cut
      fi
    }
    velarion_move_step() {
      "$@"
      step_done "$@"
    }
    velarion_sync() {
      keep_on_disk "$@"
      step_done sync "$@"
    }
    velarion_adopt_old_folder "$old" "$new" "$first_access" >/dev/null
    cut
  )
}

# Appends to STATE what the folder $3 (identity $2) holds after the cut under the choice $1
# (bit i set: the i-th folder of `changed` shows its names at the cut), one line each: "d
# path", "f path identity" (bytes kept) or "e path" (an empty file).
changed=()
after_cut() {
  local choice=$1 id=$2 path=$3 i names
  names=${SYNCED[$id]-}
  for i in "${!changed[@]}"; do
    if [ "${changed[$i]}" = "$id" ] && [ $(((choice >> i) & 1)) -eq 1 ]; then
      names=${NOW[$id]-}
    fi
  done
  if [ "$id" = "${undone_in-}" ]; then
    names=$undone_names
  fi
  local name type child
  while IFS=$'\t' read -r name type child; do
    case $type in
      "") ;;
      d)
        STATE+="d $path/$name"$'\n'
        after_cut "$choice" "$child" "$path/$name"
        ;;
      f) if [ -n "${BYTES[$child]+x}" ]; then STATE+="f $path/$name $child"$'\n'; else STATE+="e $path/$name"$'\n'; fi ;;
      *) STATE+="? $path/$name"$'\n' ;;
    esac
  done <<<"$names"
}

# Sets `changes` to the changes of the folder $1 since its sync, each the names it touched
# (a rename over a name: both names), separated by "/".
changes_of() {
  local name type id was is unit
  local -A before=() after=() unit_of=()
  changes=()
  while IFS=$'\t' read -r name type id; do
    [ -z "$name" ] || before[$name]=$id
  done <<<"${SYNCED[$1]-}"
  while IFS=$'\t' read -r name type id; do
    [ -z "$name" ] || after[$name]=$id
  done <<<"${NOW[$1]-}"
  for name in "${!before[@]}" "${!after[@]}"; do
    if [ "${before[$name]-}" = "${after[$name]-}" ] || [ -n "${unit_of["n$name"]+x}" ]; then
      continue
    fi
    was=${before[$name]-} is=${after[$name]-} unit=${#changes[@]}
    for id in "$is" "$was"; do
      if [ -n "$id" ] && [ -n "${unit_of["i$id"]+x}" ]; then
        unit=${unit_of["i$id"]}
      fi
    done
    unit_of["n$name"]=$unit
    [ -z "$was" ] || unit_of["i$was"]=$unit
    [ -z "$is" ] || unit_of["i$is"]=$unit
    changes[unit]+="$name/"
  done
}
# Sets `undone_names` to the names of the folder $1 at the cut with the change $2 undone.
undo_change() {
  local name type id
  undone_names=
  while IFS=$'\t' read -r name type id; do
    [[ -z "$name" || "/$2" == *"/$name/"* ]] || undone_names+="$name"$'\t'"$type"$'\t'"$id"$'\n'
  done <<<"${NOW[$1]-}"
  while IFS=$'\t' read -r name type id; do
    [[ -z "$name" || "/$2" != *"/$name/"* ]] || undone_names+="$name"$'\t'"$type"$'\t'"$id"$'\n'
  done <<<"${SYNCED[$1]-}"
}

# Puts the roots back as STATE says.
restore() {
  local kind path id folders=()
  rm -rf "$src" "$home"
  while read -r kind path id; do
    [ "$kind" = d ] && folders+=("$path")
  done <<<"$STATE"
  mkdir "$src" "$home" "${folders[@]}"
  while read -r kind path id; do
    case $kind in
      f) printf '%s' "${BYTES[$id]}" >"$path" ;;
      e) : >"$path" ;;
      d | "") ;;
      *) fail "unexpected entry $path" ;;
    esac
  done <<<"$STATE"
}

# Cuts the move of a fixture (make_fixture's arguments) after each of its steps and, for every
# state the disk may show then, runs it again to the end, as the next ./run would.
cut_each_step() {
  make_fixture "$@"
  reset_fixture
  run_cut 0
  mapfile -t all_steps <"$work/steps"
  local cut src_id home_id id step choice model
  for ((cut = 1; cut <= ${#all_steps[@]} + 1; cut++)); do
    reset_fixture
    model_start
    src_id=${ID[$src]}
    home_id=${ID[$home]}
    run_cut "$cut"
    IFS= read -r -d '' model <"$work/model" || true
    eval "${model//declare -A /declare -gA }"
    step="after it returned"
    if [ "$cut" -le "${#all_steps[@]}" ]; then
      step="after step $cut, ${all_steps[cut - 1]}"
    fi
    changed=()
    for id in "${!SYNCED[@]}" "${!NOW[@]}"; do
      if [ "${SYNCED[$id]-}" != "${NOW[$id]-}" ] && [[ " ${changed[*]} " != *" $id "* ]]; then
        changed+=("$id")
      fi
    done
    local -A seen=()
    undone_in=
    for ((choice = 0; choice < 1 << ${#changed[@]}; choice++)); do
      run_again "$choice"
    done
    local change
    for undone_in in "${changed[@]}"; do
      changes_of "$undone_in"
      for change in "${changes[@]}"; do
        undo_change "$undone_in" "$change"
        run_again $(((1 << ${#changed[@]}) - 1))
      done
    done
    undone_in=
    unset seen
  done
}
# Runs the move again, as the next ./run would, from the state the disk shows after the cut
# under the choice $1 (see after_cut), unless that state was tried already.
run_again() {
  STATE=
  after_cut "$1" "$src_id" "$src"
  after_cut "$1" "$home_id" "$home"
  [ -z "${seen["<$STATE>"]+x}" ] || return 0
  seen["<$STATE>"]=1
  restore
  local rc=0
  (
    velarion_sync() { :; }
    velarion_adopt_old_folder "$old" "$new" "$first_access"
  ) >/dev/null 2>"$work/err" || rc=$?
  if [ "$rc" -ne 0 ]; then
    fail "$name: cut $step; run again, it stopped with $rc: $(cat "$work/err")"
  fi
  check_roots "$name: cut $step; run again from"$'\n'"$STATE"
}

case $table in
  cut-missing)
    name="program folder and its parent missing"
    cut_each_step "$old_data" srv/noleggio - moved
    ;;
  cut-staged)
    name="program folder an earlier ./run staged"
    cut_each_step "$old_data" noleggio "velarion=new Guida.pdf=guide unins000.dll=@first Clienti.pro= lost+found/" moved
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
