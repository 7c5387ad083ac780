#!/bin/sh
# Plays the same answers through whiptail and varquen-dialog and compares their exit status
# and output. Usage: whiptail-compare.sh BINDIR (where pty-play and varquen-dialog are).
# A declared departure (declared NAME REASON KEYS... -- ARGS...) is run and shown beside
# whiptail's answer but is not a failure. Exit status: 0 all alike but the declared ones, 1 a
# difference, 77 whiptail is not installed.
set -u
bin=$1
command -v whiptail >/dev/null 2>&1 || { echo "whiptail is not installed"; exit 77; }
for program in "$bin/pty-play" "$bin/varquen-dialog"; do
  [ -x "$program" ] || { echo "no $program"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
alike=0
departures=0

# run PROGRAM KEYS... -- ARGS...: prints "status|output" of PROGRAM ARGS answered with KEYS;
# the screens a "=screen:R1,R2,C1,C2" among KEYS takes (pty-play) are left in $work/screen.
run() {
  program=$1
  shift
  : >"$work/out"
  : >"$work/screen"
  status=$(PTY_PLAY_SCREEN="$work/screen" "$bin/pty-play" "$work/out" "$program" "$@") ||
    status="pty-play failed"
  printf '%s|%s' "$status" "$(cat "$work/out")"
}

# both_texts REGION KEYS... -- ARGS...: sets $theirs and $ours to "status|output screens" of
# whiptail and varquen-dialog answered with KEYS, each "=screen" among them taking the text of
# REGION (R1,R2,C1,C2).
both_texts() {
  region=$1
  shift
  keyed=""
  for arg do
    [ "$arg" = "=screen" ] && arg="=screen:$region"
    keyed="$keyed '$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")'"
  done
  eval "set -- $keyed"
  theirs="$(run whiptail "$@") $(screens)"
  ours="$(run "$bin/varquen-dialog" "$@") $(screens)"
}

# The screens run left, each row without its trailing blanks, rows joined by "/".
screens() {
  sed 's/ *$//' "$work/screen" | tr '\n' '/'
}

# same_text NAME REGION KEYS... -- ARGS...: the same exit status and output, and the same text in
# REGION (the rows and columns of the box's text) at each "=screen" among KEYS.
same_text() {
  name=$1
  shift
  both_texts "$@"
  compare "$name" "$theirs" "$ours"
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
    alike=$((alike + 1))
  else
    echo "DIFFERENT: $name: whiptail \"$theirs\", varquen-dialog \"$ours\""
    failures=$((failures + 1))
  fi
}

# declared NAME REASON KEYS... -- ARGS...: a known departure, shown with both answers.
declared() {
  name=$1
  reason=$2
  shift 2
  echo "declared: $name: whiptail \"$(run whiptail "$@")\", varquen-dialog \"$(run "$bin/varquen-dialog" "$@")\" ($reason)"
  departures=$((departures + 1))
}

# declared_text NAME REASON REGION KEYS... -- ARGS...: a known departure in what the screen
# shows, with both answers and the text of REGION at each "=screen".
declared_text() {
  name=$1
  reason=$2
  shift 2
  both_texts "$@"
  echo "declared: $name: whiptail \"$theirs\", varquen-dialog \"$ours\" ($reason)"
  departures=$((departures + 1))
}

# The 61 time zones of debconf's Europe menu, with its empty items.
zones=""
for z in Amsterdam Andorra Astrakhan Athens Belfast Belgrade Berlin Bratislava Brussels \
  Bucharest Budapest Busingen Chisinau Copenhagen Dublin Gibraltar Guernsey Helsinki \
  Isle_of_Man Istanbul Jersey Kaliningrad Kirov Kyiv Lisbon Ljubljana London Luxembourg \
  Madrid Malta Mariehamn Minsk Monaco Moscow Nicosia Oslo Paris Podgorica Prague Riga Rome \
  Samara San_Marino Sarajevo Saratov Simferopol Skopje Sofia Stockholm Tallinn Tirane \
  Tiraspol Ulyanovsk Uzhgorod Vaduz Vatican Vienna Vilnius Volgograd Warsaw Zagreb; do
  zones="$zones $z ''"
done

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

# Long lists, their keys and buttons.
menu6="a Apple b Banana c Cherry d Date e Elder f Fig"
same "menu End" '\e[F' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu Home" '\e[F' '\e[H' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu PgDn" '\e[6~' '\r' -- --menu "Pick one" 15 40 4 $menu6
declared "menu of one row PgUp" "PgUp moves a row; whiptail's, one row less than the height, does not move" '\e[F' '\e[5~' '\r' -- --menu "Pick one" 15 40 1 $menu6
same "menu PgUp, one row less than PgDn" '\e[F' '\e[5~' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu first letter" 'd' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu first letter, other case" 'E' '\r' -- --menu "Pick one" 15 40 4 $menu6
# A letter: from an entry starting with it to the next one after that does (none: it stays),
# from any other entry to the first in the list that does; digits do nothing.
same "menu letter on its last entry stays" 'E' '\r' -- --default-item Etc --menu x 20 40 5 Africa '' Europe '' Etc ''
same "menu letter thrice, never round" 'e' 'e' 'e' '\r' -- --menu x 20 40 5 Africa '' Europe '' Etc ''
same "menu letter from another entry: the first" 'b' '\r' -- --default-item c --menu x 20 40 8 a1 '' b '' a2 '' c '' b2 ''
same "menu digit" '2' '\r' -- --menu x 20 40 8 1a '' 2a '' 2b '' 3 ''
same "menu letter of an item" 'b' '\r' -- --menu x 20 40 8 x1 Apple x2 Banana x3 Cherry
same "menu --notags letter" 'b' '\r' -- --notags --menu x 20 40 8 x1 Apple x2 Banana x3 Cherry
same "menu letter on a button" '\t' 'c' '\e[Z' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Cancel" '\t' '\t' '\r' -- --menu "Pick one" 15 40 4 $menu6
# On a button Up and Down step between list and buttons, PgUp and PgDn go to the first and the
# last, never round; Home and End do nothing there.
same "menu Down on OK" '\t' '\e[B' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Down on Cancel" '\t' '\t' '\e[B' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Up on OK" '\t' '\e[A' 'c' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Up on Cancel" '\t' '\t' '\e[A' 'c' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu PgUp on Cancel" '\t' '\t' '\e[5~' 'c' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Home, End on Cancel" '\t' '\t' '\e[H' '\e[F' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu Down on OK, long list" '\t' '\e[B' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu ESC on a button" '\t' '\e' -- --menu x 20 40 8 a '' b '' c ''
same "menu SPACE on the list" ' ' '\e[B' '\r' -- --menu x 20 40 8 a '' b '' c ''
same "menu --default-item not in the list" '\e[B' '\r' -- --default-item zz --menu x 20 40 8 a '' b '' c ''
same "menu PgDn at the end" '\e[F' '\e[6~' '\e[A' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "checklist Down on OK" '\t' '\e[B' ' ' '\r' -- --checklist x 20 40 8 a A off b B off c C off
same "checklist Right on the list" '\e[C' '\e[B' ' ' '\r' -- --checklist x 20 40 3 a A off b B off
same "radiolist PgUp on Cancel" '\t' '\t' '\e[5~' ' ' '\r' -- --radiolist x 20 40 8 a A off b B off c C off
same "radiolist SPACE on the entry ON" ' ' '\r' -- --radiolist x 20 40 8 a A on b B off
same "passwordbox ESC" '\e' -- --passwordbox "Password:" 10 40
same "menu shift-TAB Cancel" '\e[Z' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu Right OK" '\e[B' '\e[C' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu Right Right Cancel" '\e[C' '\e[C' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu round to the list" '\t' '\t' '\t' '\e[B' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu --nocancel" '\t' '\t' '\r' -- --nocancel --menu "Pick one" 15 40 4 $menu6
same "menu --nocancel shift-TAB" '\e[Z' '\e[B' '\r' -- --nocancel --menu x 20 40 8 a '' b '' c ''
same "menu --defaultno" '\r' -- --defaultno --menu x 20 40 8 a '' b '' c ''
declared "menu Ctrl-End" "Ctrl-End reaches the last entry as End does; whiptail's ends the box as ESC does (255)" '\e[1;5F' '\r' -- --menu "Pick one" 15 40 4 $menu6
same "menu labels" '\t' '\t' '\r' -- --ok-button Go --cancel-button Back --menu "Pick" 15 40 4 $menu6
eval "set -- $zones"
same "debconf's 61 zones, -- after LISTH" '\e[F' '\e[A' '\r' -- --title "Configuring tzdata" --menu "Time zone:" 21 70 11 -- "$@"
same "debconf's 61 zones, letter" 'L' 'L' '\r' -- --menu "Time zone:" 21 70 11 -- "$@"
same "checklist statuses 1, yes, On" '\r' -- --checklist "Choose" 15 40 4 a Apple 1 b Banana 0 c Cherry yes d Date On e Elder no
same "checklist Cancel" '\t' '\t' '\r' -- --checklist "Choose" 15 40 4 a Apple ON b Banana OFF
same "checklist --noitem TAG STATUS" '\e[B' ' ' '\r' -- --noitem --checklist "Choose" 15 40 4 a on b off c ON
same "checklist PgDn" '\e[6~' ' ' '\r' -- --separate-output --checklist "Choose" 15 40 2 a A off b B off c C off d D off
same "checklist PgUp, as far as PgDn" '\e[B' '\e[B' '\e[B' '\e[B' '\e[5~' ' ' '\r' -- --separate-output --checklist "Choose" 15 40 3 a A off b B off c C off d D off e E off f F off
declared "checklist End" "End reaches the last entry in every list; whiptail's check lists ignore it" '\e[F' ' ' '\r' -- --checklist "Choose" 15 40 3 a A off b B off c C off d D off
declared "checklist first letter" "a letter jumps in every list; whiptail's check lists ignore it" 'c' ' ' '\r' -- --checklist "Choose" 15 40 3 a A off b B off c C off d D off
same "radiolist nothing ON" '\r' -- --radiolist "Size" 15 40 4 s Small OFF m Medium OFF l Large OFF
same "radiolist nothing ON, Down" '\e[B' '\r' -- --radiolist "Size" 15 40 4 s Small OFF m Medium OFF l Large OFF
same "radiolist SPACE marks" '\e[B' ' ' '\r' -- --radiolist "Size" 15 40 4 s Small OFF m Medium OFF l Large OFF
same "radiolist Cancel" '\t' '\t' '\r' -- --radiolist "Size" 15 40 4 s Small OFF m Medium ON
same "radiolist --noitem" '\e[B' ' ' '\r' -- --noitem --radiolist "Size" 15 40 4 s off m 1 l off
same "msgbox leftover argument" '\r' -- --msgbox "Hello" 10 40 extra
same "inputbox leftover argument" '\r' -- --inputbox "Name:" 10 40 Alice extra

# Buttons, the input box edited in place, the text box, long texts.
same "inputbox Left inserts" '\e[D' 'X' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Home Right inserts" '\e[H' '\e[C' 'X' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox typing appends to the default" 'X' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Home DEL" '\e[H' '\e[3~' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox BACKSPACE" "$(printf '\177')" '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox End" '\e[H' '\e[F' 'Y' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox TAB OK" '\t' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Cancel" '\t' '\t' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Down Down is Cancel" '\e[B' '\e[B' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox PgDn is Cancel" '\e[6~' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Up on the field" '\e[A' 'Z' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox PgUp on Cancel" '\t' '\t' '\e[5~' 'Z' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox Left on OK" '\t' '\e[D' 'Z' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox round to the field" '\t' '\t' '\t' 'Z' '\r' -- --inputbox "Name:" 10 40 abc
same "inputbox --nocancel" '\t' '\t' '\r' -- --nocancel --inputbox "Name:" 10 40 abc
same "inputbox --nocancel Down past OK" '\e[B' '\e[B' 'Z' '\r' -- --nocancel --inputbox "Name:" 10 40 abc
same "inputbox labels" '\t' '\t' '\r' -- --ok-button Go --cancel-button Back --inputbox "Name:" 10 40 abc
same "inputbox --title, text with newlines" 'q' '\r' -- --title Who --inputbox "First line\nSecond line\nThird:" 12 50 p
same "passwordbox default extended" 'a' 'b' '\r' -- --passwordbox "Password:" 10 40 zz
same "passwordbox Cancel" 'a' '\t' '\t' '\r' -- --passwordbox "Password:" 10 40
same "yesno Right is No" '\e[C' '\r' -- --yesno "Go on?" 10 40
same "yesno Right Left is Yes" '\e[C' '\e[D' '\r' -- --yesno "Go on?" 10 40
same "yesno TAB round" '\t' '\t' '\r' -- --yesno "Go on?" 10 40
same "yesno Down on No" '\t' '\e[B' '\r' -- --yesno "Go on?" 10 40
same "yesno PgDn" '\e[6~' '\r' -- --yesno "Go on?" 10 40
same "yesno PgUp on No" '\t' '\e[5~' '\r' -- --yesno "Go on?" 10 40
same "yesno --defaultno Left" '\e[D' '\r' -- --defaultno --yesno "Go on?" 10 40
same "yesno, a long text: Down" '\e[B' '\r' -- --yesno "$(seq 1 60)" 10 40
same "yesno labels, --defaultno" '\r' -- --defaultno --yes-button Sure --no-button Never --yesno "Go on?" 10 40
same "msgbox --scrolltext, long text" '\e[B' '\e[6~' '\t' '\r' -- --title Notice --scrolltext --msgbox "$(seq 1 60)" 10 40
# --scrolltext: the text is the first stop of the focus, where it starts and its keys scroll it.
same "yesno --scrolltext TAB ENTER" '\t' '\r' -- --scrolltext --yesno "Go on?" 10 40
same "yesno --scrolltext Left from Yes" '\t' '\e[D' '\t' '\r' -- --scrolltext --yesno "Go on?" 10 40
same "yesno --scrolltext, a long text: Down on it" '\e[B' '\t' '\r' -- --scrolltext --yesno "$(seq 1 60)" 10 40
same "yesno --scrolltext --defaultno" '\e[Z' '\r' -- --scrolltext --defaultno --yesno "Go on?" 10 40
same "inputbox --scrolltext TAB" '\t' 'Z' '\r' -- --scrolltext --inputbox "Name:" 10 40 abc
same "menu --scrolltext TAB Down" '\t' '\e[B' '\r' -- --scrolltext --menu "Pick one" 15 40 4 $menu6
same "menu --scrolltext PgUp on OK" '\t' '\t' '\e[5~' '\t' '\e[B' '\r' -- --scrolltext --menu "Pick one" 15 40 4 $menu6
declared "msgbox --scrolltext ENTER" "ENTER on the text chooses OK, as on a list or a field; whiptail's does nothing there" '\r' -- --scrolltext --msgbox "$(seq 1 60)" 10 40
same "menu, a question longer than the screen" '\e[B' '\r' -- --menu "$(seq 1 60)" 0 0 5 a x b y
same "menu, a long question: PgDn on OK" '\t' '\e[6~' '\r' -- --menu "$(seq 1 60)" 0 0 5 a x b y
same "msgbox label" '\r' -- --ok-button Fine --msgbox "Hello" 10 40
same "textbox ENTER" '\r' -- --textbox /etc/hostname 10 40
same "textbox ESC" '\e' -- --textbox /etc/hostname 10 40

# The text box: the file's lines in the box of H x W where whiptail puts them, wrapped at
# words to W - 4 columns, scrolled in place. The regions are the text's rows and columns.
printf 'short one\nsecond line\n' >"$work/short.txt"
seq 1 100 | sed 's/^/line /' >"$work/long.txt"
{
  echo "the quick brown fox jumps over the lazy dog and keeps running far beyond the edge"
  printf 'a%.0s' $(seq 1 100)
  echo
  echo "Größe – € 東京 and the rest of the line, wrapped by the columns each character takes"
} >"$work/wide.txt"
printf 'a\tb\nabcdefgh\ti\n' >"$work/tabs.txt"
: >"$work/empty.txt"
same_text "textbox, a short file" 10,13,23,58 =screen '\r' -- --title Notes --textbox "$work/short.txt" 10 40
same_text "textbox, long lines wrapped at words" 5,18,18,63 =screen '\r' -- --textbox "$work/wide.txt" 20 50
same_text "textbox --scrolltext, a long file: Down, PgDn, PgUp, Up" 5,18,8,73 =screen '\e[B' =screen '\e[6~' =screen '\e[5~' =screen '\e[A' =screen '\t' '\r' -- --scrolltext --textbox "$work/long.txt" 20 70
same_text "textbox --scrolltext, PgDn to the last page" 5,18,8,73 '\e[6~' '\e[6~' '\e[6~' '\e[6~' '\e[6~' '\e[6~' '\e[6~' =screen '\e[A' =screen '\e[Z' '\r' -- --scrolltext --textbox "$work/long.txt" 20 70
same_text "textbox, an empty file" 10,13,23,58 =screen '\r' -- --textbox "$work/empty.txt" 10 40
same "textbox ESC on a long file" '\e' -- --textbox "$work/long.txt" 20 70
same "textbox SPACE on OK" ' ' -- --textbox "$work/long.txt" 20 70
same "textbox --scrolltext TAB ENTER" '\t' '\r' -- --scrolltext --textbox "$work/short.txt" 10 40
same_text "textbox --scrolltext, Up on OK goes back to the text" 5,5,8,73 '\t' '\e[A' '\e[B' =screen '\t' '\r' -- --scrolltext --textbox "$work/long.txt" 20 70
same_status "textbox, a missing file" -- --textbox "$work/none.txt" 10 40
same_status "textbox, a directory" -- --textbox "$work" 10 40
declared_text "textbox, a long file without --scrolltext: Down" "a file longer than its box scrolls with or without --scrolltext; whiptail's shows its first page only" 5,5,8,73 '\e[B' =screen '\r' -- --textbox "$work/long.txt" 20 70
declared_text "textbox End, Home" "End and Home show the last and the first page; whiptail's text box ignores them" 5,5,8,73 '\e[F' =screen '\e[H' =screen '\t' '\r' -- --scrolltext --textbox "$work/long.txt" 20 70
declared_text "textbox 0 0" "H and W 0 fit the box to the file's first lines; whiptail's H 0 leaves no row for the text" 8,17,20,60 =screen '\r' -- --textbox "$work/short.txt" 0 0
declared_text "textbox, tabs" "a tab goes to the next multiple of 8 columns; whiptail's is 8 blanks, or nothing after 8 characters" 10,11,23,58 =screen '\r' -- --textbox "$work/tabs.txt" 10 40
declared "textbox --scrolltext ENTER on the text" "ENTER on the text chooses OK, as in the message box; whiptail's does nothing there" '\r' -- --scrolltext --textbox "$work/short.txt" 10 40

# Texts outside code page 437: the answers are the same UTF-8 bytes.
del=$(printf '\177')
same "UTF-8 menu tag" '\e[B' '\r' -- --title "Zeitzone – Europa" --menu "Wählen Sie … €" 15 50 5 Zürich Schweiz 東京 日本
same "UTF-8 checklist tags" ' ' '\e[B' ' ' '\r' -- --checklist "Wählen" 15 50 5 Zürich Schweiz off 東京 日本 off
same "UTF-8 inputbox default edited by characters" '\e[D' "$del" 'x' '\r' -- --inputbox "Name:" 10 40 "Größe 東京"
same "UTF-8 inputbox Home Right DEL, é typed" '\e[H' '\e[C' '\e[3~' 'é' '\r' -- --inputbox "Größe – €:" 10 40 "東京"
declared "UTF-8 inputbox, characters outside code page 437 typed" "the keyboard delivers the characters of code page 437 only; others typed are dropped" '€' '東' '\r' -- --inputbox "Name:" 10 40 ab

# Called as dialog, where dialog is installed: its check list's answer unquoted.
if command -v dialog >/dev/null 2>&1; then
  theirs=$(run dialog '\r' -- --checklist "Choose" 15 40 4 a Apple ON b Banana OFF c Cherry ON)
  ours=$(run "$bin/varquen-dialog" '\r' -- --as dialog --checklist "Choose" 15 40 4 a Apple ON b Banana OFF c Cherry ON)
  compare "--as dialog: checklist" "$theirs" "$ours"
fi

echo "whiptail-compare: $alike same, $departures declared departures, $failures different"
[ "$failures" -eq 0 ]
