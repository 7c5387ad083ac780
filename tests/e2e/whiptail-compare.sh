#!/bin/sh
# Plays the same answers through whiptail and varquen-dialog and compares their exit status
# and output. Usage: whiptail-compare.sh BINDIR (where pty-play and varquen-dialog are).
# Exit status: 0 all alike, 1 a difference, 77 whiptail is not installed.
set -u
bin=$1
command -v whiptail >/dev/null 2>&1 || { echo "whiptail is not installed"; exit 77; }
for program in "$bin/pty-play" "$bin/varquen-dialog"; do
  [ -x "$program" ] || { echo "no $program"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run PROGRAM KEYS... -- ARGS...: prints "status|output" of PROGRAM ARGS answered with KEYS.
run() {
  program=$1
  shift
  : >"$work/out"
  status=$("$bin/pty-play" "$work/out" "$program" "$@") || status="pty-play failed"
  printf '%s|%s' "$status" "$(cat "$work/out")"
}

# same NAME KEYS... -- ARGS...: the same exit status and output.
same() {
  name=$1
  shift
  compare "$name" "$(run whiptail "$@")" "$(run "$bin/varquen-dialog" "$@")"
}

# same_status NAME KEYS... -- ARGS...: the same exit status (the messages are each one's own).
same_status() {
  name=$1
  shift
  theirs=$(run whiptail "$@")
  ours=$(run "$bin/varquen-dialog" "$@")
  compare "$name" "${theirs%%|*}" "${ours%%|*}"
}

compare() {
  name=$1
  theirs=$2
  ours=$3
  if [ "$theirs" = "$ours" ]; then
    echo "same: $name ($ours)"
  else
    echo "DIFFERENT: $name: whiptail \"$theirs\", varquen-dialog \"$ours\""
    failures=$((failures + 1))
  fi
}

same "msgbox ENTER" '\r' -- --msgbox "Hello there" 10 40
same "msgbox ESC" '\e' -- --msgbox "Hello there" 10 40
same "yesno ENTER" '\r' -- --yesno "Go on?" 10 40
same "yesno TAB ENTER" '\t' '\r' -- --yesno "Go on?" 10 40
same "yesno ESC" '\e' -- --yesno "Go on?" 10 40
same "yesno --defaultno" '\r' -- --defaultno --yesno "Go on?" 10 40
same "infobox" -- --infobox "Copying" 10 40
same "inputbox typed" 'B' 'o' 'b' '\r' -- --inputbox "Name:" 10 40
same "inputbox default" '\r' -- --inputbox "Name:" 10 40 Alice
same "inputbox ESC" '\e' -- --inputbox "Name:" 10 40 Alice
same "passwordbox" 'a' 'b' 'c' '\r' -- --passwordbox "Password:" 10 40
same "menu Down ENTER" '\e[B' '\r' -- --menu "Pick one" 15 40 4 a Apple b Banana
same "menu --default-item" '\e[A' '\r' -- --default-item c --menu "Pick one" 15 40 4 a Apple b Banana c Cherry
same "menu ESC" '\e' -- --menu "Pick one" 15 40 4 a Apple b Banana
same "checklist ENTER" '\r' -- --checklist "Choose" 15 40 4 a Apple ON b Banana OFF "c c" Cherry ON
same "checklist SPACE ENTER" ' ' '\r' -- --checklist "Choose" 15 40 4 a Apple ON b Banana OFF
same "checklist --separate-output" '\r' -- --separate-output --checklist "Choose" 15 40 4 a Apple ON b Banana OFF "c c" Cherry ON
same "checklist ESC" '\e' -- --checklist "Choose" 15 40 4 a Apple ON b Banana OFF
same "radiolist ENTER" '\r' -- --radiolist "Size" 15 40 4 s Small OFF m Medium ON l Large OFF
same "radiolist ESC" '\e' -- --radiolist "Size" 15 40 4 s Small OFF m Medium ON
same_status "missing width" -- --msgbox "Hello" 10
same_status "height not a number" -- --msgbox "Hello" ten 40

[ "$failures" -eq 0 ]
