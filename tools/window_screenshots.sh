#!/bin/sh
# Pictures of the HUD and of every window, in every language, for looking them over:
#   tools/window_screenshots.sh [OUT_DIR] [WIDTHxHEIGHT] [BUILD_DIR]
# (defaults: window-shots, 390x844, build). LANGS picks the languages (default: all five),
# TEXT_SIZE the player's text size in percent (default 100). Needs a display: run it under xvfb-run, or with
# DISPLAY set to a running X server. Each language plays one script on a fresh profile: a town
# with a few buildings, then each window shown, photographed as OUT_DIR/LANG/ROOT.png and hidden.
set -eu
out=${1:-window-shots}
size=${2:-390x844}
build=${3:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$build/borough-desktop"
[ -x "$game" ] || game="$build/borough"
[ -x "$game" ] || { echo "window_screenshots: no game program in $build (make build first)" >&2; exit 1; }
windows=$(sed -n '/^const WindowDecl kWindows\[\]/,/^};/p' "$root/scenes/HudLayout.cpp" | sed -n 's/^ *{"\([A-Za-z0-9_]*\)".*/\1/p')
# The save notice is made only when a save was repaired.
windows=$(echo "$windows" | grep -v '^saveNotice$')
[ -n "$windows" ] || { echo "window_screenshots: no window list found in scenes/HudLayout.cpp" >&2; exit 1; }

langs=${LANGS:-en zh ja tw ko}
text_size=${TEXT_SIZE:-100}
for lang in $langs; do
    dir="$out/$lang"
    profile=$(mktemp -d)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    script="$profile/shots.txt"
    {
        echo "set NewPlayer 1"
        echo "set Coins 900"
        echo "set CoinsUnit 2"
        echo "set Diamond 120"
        echo "set Level 8"
        echo "set GetMaxBuildLv 9"
        echo "set CutPriceBuffNum 0.09"
        echo "set SpeedBuffTime 600"
        echo "set TextSize $text_size"
        echo "restart"
        echo "seed 7"
        echo "frames 5"
        for i in 1 2 3 4 5 6; do echo "press showBuild/GetBuildByCoin"; done
        echo "wait 2"
        echo "screenshot $dir/hud.png"
        for w in $windows; do
            # A window the HUD opens is opened by its button, which fills it as a player sees it.
            case $w in
                store) echo "press shopBtn/ShowShop" ;;
                SpeedUpWindow) echo "press speedBtn/ShowSpeedUpWindow" ;;
                m_skillUpWindow) echo "press m_skillUpBtn/Showm_skillUpWindow" ;;
                questsView) echo "press m_taskBtn/ShowquestsView" ;;
                DailyRewardWindow1) echo "press dailyBtn/ShowDailyRewardWindow1" ;;
                DialWindow) echo "press spin/ShowDialWindow" ;;
                MenuCurrencyExchangeWindow) echo "press ExchangeBtn/ShowMenuCurrencyExchangeWindow" ;;
                MenuInfoWindow) echo "press PlayerBtn/ShowMenuInfoWindow" ;;
                LandmarksWindow) printf '%s\n' "press PathCoinChip/ShowPathCoinExchange" "frames 1" \
                    "press MenuCurrencyExchangeWindow/OpenLandmarks" ;;
                AlbumWindow) printf '%s\n' "press PlayerBtn/ShowMenuInfoWindow" "frames 1" \
                    "press MenuInfoWindow/ChangeTabBtnState0" "frames 1" "press UserInfoLayer/ShowAlbumWindow" ;;
                *) echo "show $w" ;;
            esac
            echo "wait 1"
            echo "screenshot $dir/$w.png"
            # The other pages of the windows with tabs.
            case $w in
                store) tabs="store/BoostsBtnCallBack" ;;
                MenuInfoWindow) tabs="MenuInfoWindow/ChangeTabBtnState1 MenuInfoWindow/ChangeTabBtnState2 MenuInfoWindow/ChangeTabBtnState3" ;;
                MoreLayerWindow) tabs="MoreLayerWindow/SetMenuActive1 MoreLayerWindow/SetMenuActive2" ;;
                *) tabs="" ;;
            esac
            for t in $tabs; do
                echo "press $t"
                echo "wait 0.5"
                echo "screenshot $dir/$w-${t#*/}.png"
            done
            case $w in
                # A window the interface holds no field for closes by its own button.
                LandmarksWindow) printf '%s\n' "press $w/CloseCallBack" "hide MenuCurrencyExchangeWindow" ;;
                AlbumWindow) printf '%s\n' "press $w/CloseCallBack" "hide MenuInfoWindow" ;;
                *) echo "hide $w" ;;
            esac
            echo "frames 2"
        done
        echo "screenshot $dir/done.png"
    } >"$script"
    rm -f "$dir/done.png"
    "$game" --script "$script" --data-dir "$profile/data" --lang "$lang" --size "$size" --seed 7 >"$profile/log" 2>&1 &
    pid=$!
    # The window stays open once its script is done: wait for the last picture, then close it.
    n=0
    while [ ! -s "$dir/done.png" ] && kill -0 "$pid" 2>/dev/null && [ $n -lt 600 ]; do
        sleep 0.5
        n=$((n + 1))
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ ! -s "$dir/done.png" ]; then
        echo "window_screenshots: the $lang run stopped early:" >&2
        cat "$profile/log" >&2
        rm -rf "$profile"
        exit 1
    fi
    rm -f "$dir/done.png"
    rm -rf "$profile"
    echo "$lang: $(ls "$dir" | wc -l) pictures in $dir"
done
