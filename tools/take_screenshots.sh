#!/usr/bin/env bash
# Renders the documentation screenshots: a few shipped levels aiming, with the bullet in
# flight and after the shot; one level of each arena theme on a contact sheet; and the
# thrower, a rope and a hostage in the aim. Offscreen, on Mesa's software renderer, at the
# game's 720 x 1280 and stored at half that, so the pictures stay small.
#   tools/take_screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data="$(mktemp -d)"
full="$(mktemp -d)"
trap 'rm -rf "$data" "$full"' EXIT

# prefs KEY KIND VALUE ...: writes values into the save store of the shots, as the game
# would (kind 0 int, 2 string).
prefs() {
  python3 -c "import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute('CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID')
a = sys.argv[2:]
c.executemany('INSERT OR REPLACE INTO preferences VALUES (?, ?, ?)', [(a[i], int(a[i + 1]), int(a[i + 2]) if a[i + 1] == '0' else a[i + 2]) for i in range(0, len(a), 3)])
c.commit()" "$data/preferences.sqlite" "$@"
}
# The level shots show the levels: their one-time tutorial cards count as seen.
prefs T0 0 1 T1 0 1 T2 0 1 T3 0 1 T4 0 1 T5 0 1 T6 0 1 T7 0 1

# shot NAME MODE LEVEL ACTIONS FRAMES: renders one picture into $full and a half-size copy
# into $out.
shot() {
  ./build/ricochet play --mode "$2" --level "$3" --quality high --data-dir "$data" \
    --do "$4" --frames "$5" --screenshot "$full/$1.png" >/dev/null 2>&1
  ./build/contact_sheet "$out/$1.png" 1 2 0 "$full/$1.png" >/dev/null
  echo "$2 $3: $out/$1.png"
}

# level  aim-point  frames-to-flight  frames-to-after
shots=(
  "3 4 1 14 110"
  "4 0 6 12 70"
  "5 -1.2 6 14 75"
  "11 -3.5 2.5 12 150"
)
for entry in "${shots[@]}"; do
  read -r level x z flight after <<<"$entry"
  shot "classic-$level-1-aim" classic "$level" "aim $x $z" 50
  shot "classic-$level-2-flight" classic "$level" "shoot $x $z" $((30 + flight))
  shot "classic-$level-3-after" classic "$level" "shoot $x $z" $((30 + after))
done

# One level of each arena theme, aiming so the outlines show.
shot theme-warehouse classic 5 "aim -1.2 6" 50
shot theme-rooftops rescue 2 "aim -1.8 7" 50
shot theme-docks survival 2 "aim 0 8" 50
shot theme-snowfield boom 6 "wait 1" 40
./build/contact_sheet "$out/themes-contact-sheet.png" 4 2 12 \
  "$full/theme-warehouse.png" "$full/theme-rooftops.png" "$full/theme-docks.png" "$full/theme-snowfield.png"

# The thrower with its hat on its head, a bomb on a rope, a hostage in the aim (outlined
# in the warning colour), and a shot's muzzle flash.
shot boom-thrower boom 1 "wait 1" 40
shot rope-classic-10 classic 10 "aim 2.5 5" 60
shot hostage-in-aim classic 2 "aim 0 5" 50
# (after the transition cover has cleared)
shot muzzle-flash classic 3 "wait 0.4; shoot 4 1" 26

# The HUD: a CLASSIC level aiming, a MISSION with its bar and mode title, a BOOM drag with
# its markers, and the transition cover coming down after a tap on retry.
shot hud_classic classic 3 "aim 1 14" 60
shot hud_mission mission 1 "wait 1" 20
shot hud_boom_drag boom 1 "down 360 650; move 360 700; move 380 800" 30
shot cover_midway classic 4 "at 0.5 tap GameView.retryBtn" 43
# A new player's first level: the tutorial card over the HUD.
fresh="$(mktemp -d)"
./build/ricochet play --mode classic --level 1 --quality high --data-dir "$fresh" \
  --do "wait 0.6" --frames 40 --screenshot "$full/tutorial_card.png" >/dev/null 2>&1
rm -rf "$fresh"
./build/contact_sheet "$out/tutorial_card.png" 1 2 0 "$full/tutorial_card.png" >/dev/null
echo "tutorial card: $out/tutorial_card.png"
# The rating prompt's first panel and the gold toast, as the package draws them.
for page in RateView:rate_prompt MoreCoins:gold_toast; do
  ./build/render_preview --ui-package UI/ZendrikUI --ui-component "${page%%:*}" --out "$full/${page##*:}.png" >/dev/null 2>&1
  ./build/contact_sheet "$out/${page##*:}.png" 1 2 0 "$full/${page##*:}.png" >/dev/null
done

# Characters in skins other than the first: the choice is written into the save store
# first, as the shop would. wear SKIN GUN
wear() {
  prefs UseSkin 0 "$1" UseGunSkin 2 "$2"
}
wear 3 gun05
shot skin-knight-classic classic 3 "aim 4 1" 50
wear 9 gun01
shot skin-wizard-boom boom 1 "wait 1" 40
wear 0 gun01

# What the desktop host shows: the banner strip, a sponsor card and an interstitial.
./build/desktop_host_shots "$out" >/dev/null 2>&1
echo "desktop host: $out/desktop-{banner,sponsor-card,interstitial}.png"

# The skin shop from the main menu: the character tab with the chosen character on its
# stand, and the gun tab with the gun held up and the locked guns as silhouettes.
# menu_shot NAME ACTIONS FRAMES [DATA_DIR]: from the menus of a new player (or of DATA_DIR's).
menu_shot() {
  local save="${4:-$(mktemp -d -p "$full")}"
  ./build/ricochet play --from-menu --window 720x1280 --quality high --data-dir "$save" \
    --do "$2" --frames "$3" --screenshot "$full/$1.png" >/dev/null 2>&1
  ./build/contact_sheet "$out/$1.png" 1 2 0 "$full/$1.png" >/dev/null
  echo "menu: $out/$1.png"
}
menu_shot skin_shop_skins "wait 1; tap MainMenuForm.skinBtn; wait 1.5" 200
menu_shot skin_shop_guns "wait 1; tap MainMenuForm.skinBtn; wait 1.5; tap SkinForm.gunToggle; wait 0.5" 240

# The keys: a key flying into the level's key counter, and the key chest midway through a
# visit (stored at half size).
./build/key_chest_shots "$full" >/dev/null 2>&1
for name in key_counter_flying key_chest_midway; do
  ./build/contact_sheet "$out/$name.png" 1 2 0 "$full/$name.png" >/dev/null
done
echo "keys: $out/key_counter_flying.png $out/key_chest_midway.png"
# A skin bought in the shop and a gun earned by play (seeded, tutorials seen) are worn in the next level:
# the second launch takes the daily bonus, buys the ninja, takes the blue gun and plays.
worn="$(mktemp -d)"
./build/ricochet play --headless --from-menu --data-dir "$worn" --frames 5 >/dev/null 2>&1
python3 - "$worn/preferences.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executemany("insert or replace into preferences values (?, 0, ?)",
               [("Gold", 1000), ("GunSkinData::gun03", 1)] + [("T%d" % t, 1) for t in range(8)])
db.commit()
PY
./build/ricochet play --headless --from-menu --data-dir "$worn" --frames 300 --do "wait 1; tap DailyForm.day1; wait 1.5; \
  tap MainMenuForm.skinBtn; wait 1.2; tap SkinForm.skin2; wait 0.3; tap SkinForm.gunToggle; wait 0.3; tap SkinForm.gun2; wait 0.5" >/dev/null 2>&1
menu_shot level_worn_skin "wait 1; tap MainMenuForm.classicLevelBtn; wait 2.5; aim 4 1" 260 "$worn"
# The daily bonus's skin day presents the skin in its dialog, turning.
gift="$(mktemp -d)"
./build/ricochet play --headless --from-menu --data-dir "$gift" --frames 5 >/dev/null 2>&1
for day in 1 2 3; do
  ./build/ricochet play --headless --from-menu --data-dir "$gift" --today "+$day" --frames 150 --do "wait 1; tap DailyForm.day$day; wait 1" >/dev/null 2>&1
done
./build/ricochet play --from-menu --window 720x1280 --quality high --data-dir "$gift" --today +4 --frames 200 \
  --do "wait 1; tap DailyForm.day4; wait 2" --screenshot "$full/skin_dialog.png" >/dev/null 2>&1
./build/contact_sheet "$out/skin_dialog.png" 1 2 0 "$full/skin_dialog.png" >/dev/null
echo "menu: $out/skin_dialog.png"
rm -rf "$worn" "$gift"
