#!/usr/bin/env bash
# The balance player on the late-game save (halvora_makesave: every module of the table, the lessons
# done, batteries), with an energy refill and a double damage bought on the capsule page first: within
# three game minutes it uses both from the page (the refill once the energy is short of full), and each slot ends with only its equipped module and the basic one the
# game never sells: every spare module of the save is equipped or sold. The body slot, whose modules
# bring no damage, holds one the game ranks at least as high as each body module the save had (by
# rarity, then level). Only the game's state and the player's report are asserted.
# Usage: balance-modules.sh BALANCE PROGRAM MAKESAVE MODULE_TABLE FOLDER
set -euo pipefail
balance="$1"
program="$2"
makesave="$3"
table="$4"
folder="$5"
rm -rf "$folder"
mkdir -p "$folder"
fail() { echo "balance player's modules and capsules: $*"; cat "$folder/out.txt" 2>/dev/null; exit 1; }
"$makesave" --data-dir "$folder/data" >/dev/null
cat >"$folder/buy.in" <<'END'
60 tap object FooterCapsule
120 tap object Use_Perk_000
150 tap object Use_Perk_001
180 quit
END
"$program" --headless --seed 1 --data-dir "$folder/data" --script "$folder/buy.in" \
    --dump-state "$folder/before.json" >/dev/null 2>"$folder/buy-log.txt" || fail "the purchase run failed"
"$balance" --play-seconds 180 --csv "$folder/balance.csv" --no-warp --headless --seed 1 \
    --data-dir "$folder/data" --dump-state "$folder/after.json" >"$folder/out.txt" 2>"$folder/log.txt" ||
    fail "the player's run failed"
for capsule in Perk_RecoveryEnergy Perk_DoubleDamage_10; do
    grep -qx "spent 1 capsules on $capsule" "$folder/out.txt" || fail "$capsule was not used"
done
python3 - "$folder/before.json" "$folder/after.json" "$table" <<'END' || fail "the state is wrong"
import json, sys
before, after = (json.load(open(path)) for path in sys.argv[1:3])
rarity = {row["Name"]: ["None", "Common", "Rare", "Legend"].index(row["Rare"])
          for row in json.load(open(sys.argv[3]))}
def perks(state):
    return [p["m_remain"] for p in state["sdPerk"]["m_perkDatas"]]
def key(module):
    return (module["m_typeName"], module["m_level"], module["m_effectValue"])
def sellable(module):
    return not (module["m_equiping"] or module["m_locking"] or module["m_force_locking"])
problems = []
if perks(before)[0:2] != [1, 1]:
    problems.append("the capsules were not bought: stock %s" % perks(before))
if any(perks(after)):
    problems.append("capsules left in stock: %s" % perks(after))
running = {e["m_nameType"] for e in after["sdPerk"]["m_perkEffectDatas"]}
if "Perk_DoubleDamage_10" not in running:
    problems.append("the double damage does not run: %s" % sorted(running))
for slot, modules in after["sdCaptainModule"].items():
    kept = {key(m) for m in modules if not sellable(m)}
    spare = [key(m) for m in before["sdCaptainModule"][slot] if sellable(m) and key(m) not in kept]
    left = [key(m) for m in modules if sellable(m) and key(m) in spare]
    if left:
        problems.append("%s: the save's modules %s were neither equipped nor sold" % (slot, left))
    if len([m for m in modules if m["m_equiping"]]) != 1:
        problems.append("%s: not one module equipped" % slot)
rank = lambda m: (rarity[m["m_typeName"]], m["m_level"])
body = [m for m in after["sdCaptainModule"]["m_moduleSuitList"] if m["m_equiping"]]
if body and any(rank(m) > rank(body[0]) for m in before["sdCaptainModule"]["m_moduleSuitList"]):
    problems.append("the body slot holds %s, below a module the save had" % (key(body[0]),))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
END
sales="$(awk '$1 == "spent" && $3 == "modules" && $5 == "sales" { print $2 }' "$folder/out.txt")"
[ -n "$sales" ] || fail "no module was sold"
grep -q "^gained [0-9]* batteries from module sales$" "$folder/out.txt" || fail "the sales' batteries are not reported"
echo "balance player: both capsules used, $sales modules sold, one module kept in each slot"
