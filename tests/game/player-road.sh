#!/usr/bin/env bash
# The player's road from a new game, by taps only: the opening, taps on the enemy, captain level-ups
# (the lessons' dialogs closed, the first mission claimed on the way)
# on the captain tab, a crew join on the crew tab once the guide unlocks it, past the first boss, and
# the unlock of the first captain command once the captain's level allows it. A fixed step (0.05 s) and a fixed seed make
# every run the same one, headless or in a window; the state it leaves is checked.
# Usage: player-road.sh PROGRAM FOLDER [PROGRAM ARGUMENTS...]  (e.g. --headless, --screenshot FILE);
# the script, the save and the state go into FOLDER.
set -euo pipefail
program="$1"
folder="$2"
shift 2
# A new game every time: the road's own save folder starts empty.
rm -rf "$folder/data"
mkdir -p "$folder"
script="$folder/road.txt"
frames=6300

{
    echo "# the player's road (written by player-road.sh)"
    # The opening ends near frame 800; the enemy is tapped every other frame after it.
    for frame in $(seq 800 2 $((frames - 1))); do
        case "$frame" in
            1200) echo "1200 tap object FooterCaptain" ;;
            # The captain's lesson ends on his first level with its dialog; the missions lesson
            # follows: the login day's reward, far down the list, claimed.
            1260) echo "1260 tap object DialogOkButton" ;;
            1270) echo "1270 tap object MissionButton" ;;
            1290) echo "1290 drag ui 375 400 375 1250 10" ;;
            1306) echo "1306 drag ui 375 400 375 1250 10" ;;
            1322) echo "1322 drag ui 375 400 375 1250 10" ;;
            1350) echo "1350 tap object LoginDayClaim" ;;
            1370) echo "1370 tap object DialogOkButton" ;;
            # Then the guide unlocks the crew tab; the crew's lesson ends with its dialog.
            1600) echo "1600 tap object FooterCrew" ;;
            1614) echo "1614 tap object CrewBuild" ;;
            1628) echo "1628 tap object FooterCaptain" ;;
            1660) echo "1660 tap object DialogOkButton" ;;
        esac
        # No enemy tap while a drag holds the pointer.
        if [ "$frame" -lt 1290 ] || [ "$frame" -gt 1332 ]; then
            echo "$frame tap world 0 1.5"
        fi
        # A few captain levels every 100 frames while the captain climbs to the command's level,
        # then the first command's unlock, tried until it is affordable.
        # None from 1340 to 1540: the minerals go to the first crew member.
        if [ $(((frame - 1240) % 100)) -eq 0 ] && [ "$frame" -ge 1240 ] &&
            { [ "$frame" -lt 1340 ] || [ "$frame" -gt 1540 ]; }; then
            if [ "$frame" -lt 3000 ]; then
                echo "$frame tap object LevelUp_Captain"
            else
                echo "$frame tap object LevelUp_Command_1"
            fi
        fi
    done
} >"$script"

"$program" "$@" --frames "$frames" --dt 0.05 --seed 1 --data-dir "$folder/data" --script "$script" \
    --dump-state "$folder/state.json"

state="$folder/state.json"
fail() { echo "player's road: $*"; exit 1; }
level=$(grep -o '"m_captainLevel": [0-9]*' "$state" | grep -o '[0-9]*$')
[ "$level" -ge 10 ] || fail "the captain reached level $level, not 10"
stage=$(grep -o '"m_stageNo": [0-9]*' "$state" | grep -o '[0-9]*$')
[ "$stage" -ge 2 ] || fail "the first boss was not beaten (stage $stage)"
grep -A1 '"m_joinedCrewList"' "$state" | grep -q '"crew_' || fail "no crew member joined"
command=$(grep -A1 '"CaptainCmd_MotherShipAttack"' "$state" | grep -o '"m_level": [0-9]*' | head -1 | grep -o '[0-9]*$')
[ "$command" -ge 1 ] || fail "the first command was not unlocked"
echo "player's road: captain level $level, stage $stage, a crew member joined, the first command at level $command"
