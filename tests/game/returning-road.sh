#!/usr/bin/env bash
# The returning player's road, by taps only: from the save of a player back from the first warp
# (halvora_makesave --returning), one run per menu, each on the save the last one left and each
# ending with its screen open, where the screenshot checker must see the screen's parts drawn:
#   captain   the Skill page: Star Storm learnt with skill points
#   module    the module menu: a blaster equipped, another sold
#   core      the hyper core page: the first core built with circuits
#   capsule   the capsule page: a capsule bought and used, and the trial of the reward video watched
# A fixed step (0.05 s) and a fixed seed make every run the same one, headless or in a window; the
# state the last run leaves is checked, and no run draws a picture without its art.
# Usage: returning-road.sh PROGRAM MAKESAVE SHOTCHECK FOLDER [PROGRAM ARGUMENTS...]
#   (e.g. --headless); the scripts, the save, the pictures and the state go into FOLDER.
set -euo pipefail
program="$1"
makesave="$2"
shotcheck="$3"
folder="$4"
shift 4
rm -rf "$folder/data"
mkdir -p "$folder"
: >"$folder/no-art.txt"
extra=("$@")
road="returning player's road"
source "$(dirname "$0")/road-lib.sh"
"$makesave" --data-dir "$folder/data" --returning >/dev/null

# The Skill page's tree and the selected skill's panel under it.
leg captain --region 120 700 500 300 --region 60 260 620 160 <<'EOF'
40 tap object FooterCaptain
60 tap object CaptainBarItem
80 tap object SkillTabButton
100 tap object SkillLevelupButton
130 quit
EOF
# The module menu's grid, with the blaster list one shorter.
leg module --region 80 700 580 250 <<'EOF'
40 tap object FooterModule
60 tap object SlotBlaster
80 tap object ModuleButton1
100 tap object EquipButton
120 tap object SlotBlaster
140 tap object ModuleButton2
160 tap object SellButton
180 tap object SellConfirmButton
200 tap object SlotBlaster
230 quit
EOF
# The hyper core page's first bar.
leg core --region 30 260 680 100 <<'EOF'
40 tap object FooterHyperCore
60 tap object HyperCoreBuild
90 quit
EOF
# The capsule page's bars and the reward button cooling down above them.
leg capsule --region 30 260 680 100 --region 290 450 170 70 <<'EOF'
40 tap object FooterCapsule
60 tap object Use_Perk_001
80 tap object Use_Perk_001
100 tap object PerkRewardButton
200 tap object DialogOkButton
230 quit
EOF

state="$folder/capsule.json"
grep -A2 '"CS_StarStorm"' "$state" | grep -q '"m_level": [1-9]' || fail "Star Storm was not learnt"
[ "$(value m_skillPoint capsule)" -lt 10 ] || fail "the skill cost no skill points"
# The starting blaster (first in the list) is no longer worn, and one of the three spares is gone.
blasters=$(python3 -c 'import json, sys
b = json.load(open(sys.argv[1]))["sdCaptainModule"]["m_moduleBlasterList"]
print(len(b), [m["m_equiping"] for m in b].index(True))' "$state")
[ "$blasters" = "3 1" ] || fail "blasters (count, equipped index): $blasters, not 3 left after a sale with the second worn"
grep -A1 '"m_hyperCoreList"' "$state" | grep -q '"HyperCore_' || fail "no hyper core was built"
[ "$(value m_usePerkNum capsule)" -ge 1 ] || fail "no capsule was used"
[ "$(value m_nextPerkRewardTime capsule)" -gt 0 ] || fail "the reward video's cool-down did not start"
echo "returning player's road: a skill learnt, a blaster equipped and one sold, a hyper core built," \
    "a capsule used and a reward video watched"
all_art
