#!/usr/bin/env bash
# The Linux program while it starts: SIGTERM and SIGINT end it where they find it (here while
# it waits for a display that does not answer), a FIFO in place of a mesh or a picture is
# refused at once instead of holding the start, and once it draws, SIGTERM still ends the
# drawing cleanly. Each waits some seconds for the program to end, which is no measure of
# its speed: a program that does not end at all fails.
#   start_signals_test.sh PROGRAM WORK_DIR
set -uo pipefail
program=$1
work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/support/checks.sh
. "$here/../support/checks.sh"
rm -rf "$work" && mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config"
unset DISPLAY XSCREENSAVER_WINDOW

# The status of process $1 once it ends within $2 seconds; 124 (and the process killed) if not.
status_within() {
  local pid=$1
  if wait_gone "$pid" "$2"; then
    wait "$pid"
    return $?
  fi
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 124
}

# A display that takes connections and never answers them: its number, free on this machine.
number=300
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
  number=$((number + 1))
done
mkdir -p /tmp/.X11-unix
python3 -c '
import socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    held.append(server.accept()[0])
' "/tmp/.X11-unix/X$number" &
mute=$!
trap 'kill $mute 2>/dev/null; rm -f "/tmp/.X11-unix/X$number"' EXIT
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done

for signal in TERM INT; do
  DISPLAY=":$number" "$program" --size 320x240 >"$work/mute-$signal.log" 2>&1 &
  pid=$!
  sleep 1
  check "SIG$signal: the program waits for the display that does not answer" kill -0 $pid
  kill -"$signal" $pid
  status_within $pid 5
  status=$?
  check "SIG$signal while it waits for the display ends it (status $status)" \
    test $status = $((128 + $(kill -l "$signal")))
done

# A copy of the program beside a machine file whose data folder is the shipped one, made of
# links, with FIFOs in place of files.
copy="$work/program"
mkdir -p "$copy"
cp "$program" "$copy/quillmar-mobiles"
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
content=$(tr -d '\r' <"$machine_file" | sed -n 's/^"DataPath"="\(.*\)"$/\1/p')
data="$work/data"
cp -rs "$content" "$data"
sed "s#^\"DataPath\"=.*#\"DataPath\"=\"$data\"\r#" "$machine_file" >"$copy/quillmar-mobiles.reg"
fifo_for() {
  rm -f "$1" && mkfifo "$1"
}

# A FIFO in place of a wing's mesh: the start ends with the mesh's error.
wing="$data/Mobiles/Ondrel/Models/Wing3.obj"
fifo_for "$wing"
"$copy/quillmar-mobiles" --render "$work/fifo-mesh.png" --size 64x48 --seconds 0.1 \
  >"$work/fifo-mesh.log" 2>&1 &
status_within $! 20
status=$?
check "a FIFO in place of a mesh ends the start at once (status $status)" test $status = 1
check "… the message names the mesh and what it is" \
  grep -qF "Cannot load the mesh file \"$wing\": it is not a regular file but a FIFO." \
  "$work/fifo-mesh.log"
rm -f "$wing" && ln -s "$content/Mobiles/Ondrel/Models/Wing3.obj" "$wing"

# A FIFO in place of the background picture and of a skybox face: they are not drawn, and the
# picture is.
fifo_for "$data/Environment/BgImages/Wall_Grey.jpg"
fifo_for "$data/Environment/SkyBoxes/Serenity/front.jpg"
for style in BgImage SkyBox; do
  "$copy/quillmar-mobiles" --render "$work/fifo-$style.png" --size 64x48 --seconds 0.1 \
    --environment-style "$style" >"$work/fifo-$style.log" 2>&1 &
  status_within $! 20
  status=$?
  check "a FIFO in place of a picture ($style) leaves it out (status $status)" test $status = 0
  check "… and the picture is drawn" test -s "$work/fifo-$style.png"
done

# Once it draws, SIGTERM ends the drawing and the program writes its picture and ends with 0.
"$program" --render "$work/long.png" --size 64x48 --seconds 3600 >"$work/long.log" 2>&1 &
pid=$!
sleep 2
check "--render of an hour still runs after 2 s" kill -0 $pid
kill -TERM $pid
status_within $pid 10
status=$?
check "SIGTERM while --render steps the scene ends it cleanly (status $status)" test $status = 0
check "… with the picture written" test -s "$work/long.png"

echo "$failures failed"
[ "$failures" = 0 ]
