#!/usr/bin/env bash
# The player's road from a new game, by taps only: the opening, taps on the enemy, captain level-ups
# on the captain tab, the enemy-tap lesson's dialog closed after the first boss, a crew join on the
# crew tab once the guide unlocks it, the spot and boss-leave lessons' dialogs closed at the boss of
# stage 5, and the unlock of the first captain command once the captain's level allows it. A fixed
# step (0.05 s) and a fixed seed make every run the same one, headless or in a window; the state it
# leaves is checked.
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
            # After the first boss the guide teaches tapping the enemy, and its dialog is closed.
            1500) echo "1500 tap object DialogOkButton" ;;
            # The guide unlocks the crew tab once the captain has his first level and the enemy
            # taps are taught.
            1560) echo "1560 tap object FooterCrew" ;;
            1574) echo "1574 tap object CrewBuild" ;;
            1588) echo "1588 tap object FooterCaptain" ;;
            # The boss of stage 5 brings the spot lesson, whose dialog is closed.
            4850) echo "4850 tap object DialogOkButton" ;;
            # That boss outlasts its time and leaves: the boss-leave lesson's dialog is closed.
            5520) echo "5520 tap object DialogOkButton" ;;
        esac
        echo "$frame tap world 0 1.5"
        # A few captain levels every 100 frames while the captain climbs to the command's level,
        # then the first command's unlock, tried until it is affordable.
        if [ $(((frame - 1240) % 100)) -eq 0 ] && [ "$frame" -ge 1240 ]; then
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
