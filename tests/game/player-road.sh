#!/usr/bin/env bash
# The player's road from a new game, by taps only: the opening, taps on the enemy, captain level-ups
# on the captain tab (the lessons' dialogs closed, the first mission claimed on the way), the
# enemy-tap lesson's dialog closed after the first boss, a crew join on the crew tab once the guide
# unlocks it (its dialog closed first), the spot lesson's dialog closed at the boss of stage 5, and
# the unlock of the first captain command once the captain's level allows it. A fixed step (0.05 s) and a fixed seed make
# every run the same one, headless or in a window; the state it leaves is checked. Then, on the save
# it left, one run per screen of the small buttons and the shop figure, each ending with its screen
# open, where the screenshot checker must see the screen's parts drawn:
#   present  the presents menu opened, closed and opened again
#   option   the language switched to Japanese and back, the screen closed and opened again
#   share    the screen shared from the share dialog, then the battle screen with the small buttons
#   mission  the days-logged-in reward claimed, the menu closed and opened again
#   shop     the bronze container's panel from the shop figure, its buy refused for want of batteries
#   pointer  the road again up to the captain lesson, its pointer over the captain tab's button
# With --to-warp BALANCE (a halvora_balance program), the road then goes on to the first warp:
# BALANCE plays a new game, headless and by the screens' buttons, following every lesson to the first
# warp (some hours of game play); each lesson must end and the guide must never be busy for more than
# three game minutes (the lessons and their game times are kept as lessons.txt). On its save at stage
# 100 a last run unlocks the warp command on the captain page, warps from the command bar and plays
# the first stage after the warp.
# No run of the road draws a picture without its art (the program logs `no art for 'NAME'`) or asks
# for a template that none holds (`no template for 'NAME'`).
# Usage: player-road.sh PROGRAM SHOTCHECK FOLDER [--to-warp BALANCE] [PROGRAM ARGUMENTS...]
#   (e.g. --headless, --screenshot FILE for the road's own last frame); the scripts, the save, the
#   pictures and the states go into FOLDER.
set -euo pipefail
program="$1"
shotcheck="$2"
folder="$3"
shift 3
balance=""
if [ "${1:-}" = "--to-warp" ]; then
    balance="$2"
    shift 2
fi
extra=("$@")
road="player's road"
source "$(dirname "$0")/road-lib.sh"
# A new game every time: the road's own save folder starts empty.
rm -rf "$folder/data"
mkdir -p "$folder"
: >"$folder/no-art.txt"
script="$folder/road.txt"
frames=6300

{
    echo "# the player's road (written by player-road.sh)"
    # The opening ends near frame 800; the enemy is tapped every other frame after it.
    for frame in $(seq 800 2 $((frames - 1))); do
        # A frame with a button's tap has no enemy tap: one finger, one tap a frame.
        button=1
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
            # After the first boss the guide teaches tapping the enemy, and its dialog is closed.
            1540) echo "1540 tap object DialogOkButton" ;;
            # Then the guide unlocks the crew tab; the crew's lesson tells that a member can join,
            # then shows the way to the join.
            1600) echo "1600 tap object DialogOkButton" ;;
            1614) echo "1614 tap object FooterCrew" ;;
            1628) echo "1628 tap object CrewBuild" ;;
            1642) echo "1642 tap object FooterCaptain" ;;
            # The boss of stage 5 brings the spot lesson, whose dialog is closed.
            2600) echo "2600 tap object DialogOkButton" ;;
            *) button=0 ;;
        esac
        # No enemy tap while a drag holds the pointer. Every tap on the stage taps the enemy and
        # fires the ship; once the crew has joined, the road taps the stage beside the enemy, so
        # the bosses' pick-ups wait untouched and bring no lesson the road does not follow.
        if [ "$button" -eq 0 ] && { [ "$frame" -lt 1290 ] || [ "$frame" -gt 1332 ]; }; then
            if [ "$frame" -lt 1700 ]; then
                echo "$frame tap world 0 1.5"
            else
                echo "$frame tap world 2 0.5"
            fi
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
    --dump-state "$folder/state.json" 2>"$folder/road.log" || { cat "$folder/road.log" >&2; fail "the road's run failed"; }
played "$folder/road.log"

state="$folder/state.json"
level=$(grep -o '"m_captainLevel": [0-9]*' "$state" | grep -o '[0-9]*$')
[ "$level" -ge 10 ] || fail "the captain reached level $level, not 10"
stage=$(grep -o '"m_stageNo": [0-9]*' "$state" | grep -o '[0-9]*$')
[ "$stage" -ge 2 ] || fail "the first boss was not beaten (stage $stage)"
grep -A1 '"m_joinedCrewList"' "$state" | grep -q '"crew_' || fail "no crew member joined"
command=$(grep -A1 '"CaptainCmd_MotherShipAttack"' "$state" | grep -o '"m_level": [0-9]*' | head -1 | grep -o '[0-9]*$')
[ "$command" -ge 1 ] || fail "the first command was not unlocked"
echo "player's road: captain level $level, stage $stage, a crew member joined, the first command at level $command"

# The presents menu's calendar: a new game's first present comes at the next midnight (UTC).
leg present --region 60 300 630 500 --region 70 920 610 170 <<'EOF'
40 tap object PresentButton
70 tap object PresentMenuClose
90 tap object PresentButton
120 quit
EOF
# The options screen in English again after Japanese.
leg option --region 60 360 630 680 <<'EOF'
40 tap object OptionButton
60 tap object LanguageButton
80 tap object LanguageJa
100 tap object LanguageButton
120 tap object LanguageEn
140 tap object OptionCloseButton
160 tap object OptionButton
190 quit
EOF
# The battle screen again once shared: the row of small buttons under the counters.
leg share --region 20 1130 170 70 --region 300 1130 160 70 <<'EOF'
40 tap object HudShareButton
80 tap object ShareButton
110 quit
EOF
# The missions menu scrolled to its last row, the days logged in, whose first reward is claimed.
leg mission --region 60 300 630 700 --region 230 1150 300 80 <<'EOF'
40 tap object MissionButton
60 drag ui 375 250 375 1050 10
80 drag ui 375 250 375 1050 10
100 drag ui 375 250 375 1050 10
120 drag ui 375 250 375 1050 10
140 drag ui 375 250 375 1050 10
180 tap object LoginDayClaim
240 tap object MissionMenuClose
260 tap object MissionButton
290 quit
EOF
# The shop's bronze container panel from the shop figure: a new game has not the batteries, so the
# purchase is refused in the panel.
leg shop --region 110 660 530 140 --region 200 180 350 80 <<'EOF'
40 tap object ShopStuff
60 tap object ShopItemBronze
80 tap object ShopBuyButton
110 quit
EOF

grep -q '"m_language": "en"' "$folder/option.json" || fail "the language is not English again"
[ "$(value m_snsUploadNum share)" -ge 1 ] || fail "the screen was not shared"
python3 -c 'import json, sys
sys.exit(json.load(open(sys.argv[1]))["sdAchievement"]["m_achievements"][-1] != 1)' "$folder/mission.json" ||
    fail "the days-logged-in reward was not claimed"
[ "$(value m_battery shop)" = "$(value m_battery mission)" ] || fail "the refused purchase took batteries"
echo "player's road: the presents menu, the options in Japanese and back, a share, a mission reward" \
    "claimed and the shop's refused purchase"

# The captain lesson's pointer: the road from a new game again, up to the frame before the captain
# tab's button is tapped. The pointer stands on the button's top edge; the region is the strip
# between the command bar and the footer, which only the pointer fills under the guide's mask.
rm -rf "$folder/pointer-data"
awk '$1 + 0 < 1190 && $1 !~ /^#/' "$script" >"$folder/pointer.in"
echo "1190 quit" >>"$folder/pointer.in"
leg --data "$folder/pointer-data" pointer --region 50 108 55 12 <"$folder/pointer.in"

if [ -z "$balance" ]; then
    all_art
    exit 0
fi
# The lessons' road: the balance player, headless and by the screens' buttons, plays a new game of its
# own through every lesson it meets to the first warp (its boss of stage 100 beaten, where the guide
# teaches the warp) and the lessons after it. Every lesson that starts must end, and the guide must
# never stay busy longer than three game minutes; the list of lessons with their game times is kept
# as lessons.txt. On the way, at stage 100, its save is copied for the window run of the warp below.
rm -rf "$folder/balance-data" "$folder/at-warp"
"$balance" --play-seconds 30000 --csv "$folder/to-warp.csv" --until-warp --copy-at-stage 100 "$folder/at-warp" \
    --headless --dt 0.05 --seed 1 --data-dir "$folder/balance-data" >"$folder/to-warp.txt" 2>"$folder/to-warp.log" ||
    fail "the play to the warp failed"
grep '^lesson' "$folder/to-warp.txt" >"$folder/lessons.txt" || true
grep -q '^milestone warp-1 ' "$folder/to-warp.txt" || fail "the play did not warp ($folder/to-warp.txt)"
[ -d "$folder/at-warp" ] || fail "the play left no save at stage 100"
grep -q '^lessons all ended in time$' "$folder/to-warp.txt" ||
    fail "a lesson did not end, or the guide stayed busy too long ($folder/lessons.txt)"
# The boss time-out's lesson comes only after a boss ran out of time, which this first run may never
# meet: it must come when the play reports a time-out.
due=""
grep -q '^bosses .* 0 time-outs' "$folder/to-warp.txt" || due=BossLeave
for lesson in CaptainLevelUp Mission EnemyTap01 CrewUnlock Spot ShipCommand CaptainSkillLevelUp CaptainModule \
    MemoryLovelUp UFOTap01 CrewCombo CrewMove BuildHyperCore $due Review Warp; do
    grep -q "^lesson $lesson started [0-9.]* ended " "$folder/lessons.txt" || fail "the lesson $lesson did not come and end"
done
echo "player's road: every lesson came and ended on the way to the first warp"
cat "$folder/lessons.txt"
# The warp: the captain page scrolled to its last bar, the warp command unlocked, the page closed,
# the warp started from the command bar and confirmed; it ends on the battle screen of the new run.
leg --data "$folder/at-warp" warp --region 20 1130 170 70 --region 20 20 120 70 <<'EOF'
100 tap object FooterCaptain
130 drag ui 375 150 375 400 10
146 drag ui 375 150 375 400 10
162 drag ui 375 150 375 400 10
178 drag ui 375 150 375 400 10
194 drag ui 375 150 375 400 10
210 drag ui 375 150 375 400 10
240 tap object LevelUp_Command_7
260 tap object FooterCaptain
290 tap object CommandFTL
320 tap object WarpButton
600 quit
EOF
[ "$(value m_useWarpNum warp)" -eq 1 ] || fail "the warp was not made"
warped=$(value m_stageNo warp)
# The first stage after the warp. The circuits the warp left bring the hyper core lesson at the start:
# the hyper core page, the build and its dialog. Then captain level-ups on the captain page while the
# ship fights on by itself (taps on the enemy would pick up the items they drop, whose dialogs stop a
# script that does not close them); the run ends on that page: the footer's buttons, the captain's
# bar and the command's bar drawn.
{
    echo "40 tap object FooterHyperCore"
    echo "70 tap object HyperCoreBuild"
    echo "100 tap object DialogOkButton"
    echo "130 tap object FooterCaptain"
} >"$folder/after-warp.in"
for frame in $(seq 180 40 2999); do
    echo "$frame tap object LevelUp_Captain"
done >>"$folder/after-warp.in"
echo "3000 quit" >>"$folder/after-warp.in"
leg --data "$folder/at-warp" after-warp --region 20 20 120 70 --region 30 300 90 90 --region 30 150 90 90 <"$folder/after-warp.in"
after=$(value m_stageNo after-warp)
[ "$after" -gt "$warped" ] || fail "no stage was cleared after the warp (stage $after, from $warped)"
echo "player's road: the warp made from the command bar on the balance player's save at stage 100," \
    "stage $warped after it cleared (stage $after)"
all_art
