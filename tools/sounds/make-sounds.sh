#!/usr/bin/env bash
# Synthesises the game's sounds with sox into the folder given: short effects as WAV and two
# quiet music loops as Ogg Vorbis. Everything is made from oscillators, so the sounds carry
# no licence of their own and can be replaced by recorded ones under the same names.
set -euo pipefail
out="$1"
sox="${SOX:-sox}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rate=(-r 44100)

# Effects: a dry tick for buttons, rising and falling sweeps for popups opening and closing, a
# soft blip for a selected tile and a plucked major arpeggio for a solved pair.
"$sox" -n "${rate[@]}" -c 1 "$work/Click.wav" synth 0.045 sine 1900 fade q 0.002 0.045 0.035 gain -9
"$sox" -n "${rate[@]}" -c 1 "$work/Open.wav" synth 0.2 sine 520:1040 fade h 0.01 0.2 0.12 gain -11
"$sox" -n "${rate[@]}" -c 1 "$work/Close.wav" synth 0.2 sine 980:460 fade h 0.01 0.2 0.12 gain -11
"$sox" -n "${rate[@]}" -c 1 "$work/Select.wav" synth 0.09 triangle 1320 fade q 0.003 0.09 0.07 gain -12
"$sox" -n "${rate[@]}" -c 3 "$work/SolveParts.wav" synth 0.55 pluck C5 pluck E5 pluck G5 delay 0 0.07 0.14
"$sox" "$work/SolveParts.wav" "$work/Solve.wav" remix - fade 0 0.55 0.3 gain -8
# A bright two-note chime for a currency that rises, and a short soft tick for a counting label.
"$sox" -n "${rate[@]}" -c 2 "$work/ChimeParts.wav" synth 0.4 pluck E6 pluck B6 delay 0 0.06
"$sox" "$work/ChimeParts.wav" "$work/CoinChime.wav" remix - fade 0 0.4 0.25 gain -10
"$sox" -n "${rate[@]}" -c 1 "$work/CountTick.wav" synth 0.03 square 2600 fade q 0.001 0.03 0.025 gain -20
# The wheel: a dry wooden click as the needle passes a slice border, and a rising sparkle of
# three plucked notes for the slice it stops on.
"$sox" -n "${rate[@]}" -c 1 "$work/WheelNeedle.wav" synth 0.025 square 820 lowpass 1800 fade q 0.001 0.025 0.02 gain -14
"$sox" -n "${rate[@]}" -c 2 "$work/WheelWinParts.wav" synth 0.7 pluck C6 pluck E6 delay 0 0.09
"$sox" "$work/WheelWinParts.wav" "$work/WheelWin.wav" remix - fade 0 0.7 0.35 gain -9

# The level screen: a rising shimmer while the board builds, and three tile clicks of
# slightly different pitch, so a run of taps does not sound mechanical.
"$sox" -n "${rate[@]}" -c 2 "$work/LevelStartParts.wav" synth 0.7 sine 392:784 sine 587:1175 tremolo 12 40
"$sox" "$work/LevelStartParts.wav" "$work/LevelStart.wav" remix - fade h 0.02 0.7 0.35 gain -12
"$sox" -n "${rate[@]}" -c 1 "$work/TileClick1.wav" synth 0.05 square 1480 lowpass 3200 fade q 0.002 0.05 0.04 gain -16
"$sox" -n "${rate[@]}" -c 1 "$work/TileClick2.wav" synth 0.05 square 1660 lowpass 3200 fade q 0.002 0.05 0.04 gain -16
"$sox" -n "${rate[@]}" -c 1 "$work/TileClick3.wav" synth 0.05 square 1320 lowpass 3200 fade q 0.002 0.05 0.04 gain -16

# The level's HUD: a short fanfare when the start banner shows, and a chime per floor goal as
# its star lands (a bright one for goal 0, a deeper one for goal 1).
"$sox" -n "${rate[@]}" -c 4 "$work/GameStartParts.wav" synth 0.9 pluck G4 pluck C5 pluck E5 pluck G5 delay 0 0.1 0.2 0.3
"$sox" "$work/GameStartParts.wav" "$work/GameStart.wav" remix - fade 0 0.9 0.4 gain -9
"$sox" -n "${rate[@]}" -c 2 "$work/GoalHud0Parts.wav" synth 0.3 pluck A5 pluck E6 delay 0 0.04
"$sox" "$work/GoalHud0Parts.wav" "$work/GoalHud0.wav" remix - fade 0 0.3 0.2 gain -10
"$sox" -n "${rate[@]}" -c 2 "$work/GoalHud1Parts.wav" synth 0.3 pluck D5 pluck A5 delay 0 0.04
"$sox" "$work/GoalHud1Parts.wav" "$work/GoalHud1.wav" remix - fade 0 0.3 0.2 gain -10

# The end of a level: a rising major jingle for a win, a falling minor sting for a loss, and a
# creak with a bright burst as a chest opens.
"$sox" -n "${rate[@]}" -c 4 "$work/WonParts.wav" synth 1.1 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.12 0.24 0.4
"$sox" "$work/WonParts.wav" "$work/Won.wav" remix - fade 0 1.1 0.5 gain -8
"$sox" -n "${rate[@]}" -c 3 "$work/LostParts.wav" synth 0.9 pluck G4 pluck Eb4 pluck C4 delay 0 0.18 0.36
"$sox" "$work/LostParts.wav" "$work/Lost.wav" remix - fade 0 0.9 0.4 gain -9
"$sox" -n "${rate[@]}" -c 2 "$work/ChestOpenParts.wav" synth 0.6 sawtooth 180:120 pluck A6 delay 0 0.25
"$sox" "$work/ChestOpenParts.wav" "$work/ChestOpen.wav" remix - lowpass 4000 fade h 0.01 0.6 0.3 gain -12
# The map: a rising three-note bell as the next level's button unlocks.
"$sox" -n "${rate[@]}" -c 3 "$work/MapUnlockParts.wav" synth 0.7 pluck C6 pluck E6 pluck G6 delay 0 0.08 0.16
"$sox" "$work/MapUnlockParts.wav" "$work/MapUnlock.wav" remix - fade 0 0.7 0.4 gain -9

# Single tiles and add-ons: a soft rising whoosh as activators lift off, a sharper rising
# sweep as they dive, and a wet gulp as an infected tile returns to its spreader.
"$sox" -n "${rate[@]}" -c 1 "$work/ActivatorFlyUp.wav" synth 0.6 pinknoise band 900 400 fade h 0.15 0.6 0.3 gain -14
"$sox" -n "${rate[@]}" -c 2 "$work/ActivatorAccelerateParts.wav" synth 0.35 sine 600:1800 sine 900:2700 fade q 0.02 0.35 0.1
"$sox" "$work/ActivatorAccelerateParts.wav" "$work/ActivatorAccelerate.wav" remix - gain -14
"$sox" -n "${rate[@]}" -c 1 "$work/ViralSolve.wav" synth 0.25 sine 420:140 tremolo 30 60 fade q 0.01 0.25 0.12 gain -10

# The reshuffle: a riffle of cards, band-passed noise chopped into fast flutters that fade.
"$sox" -n "${rate[@]}" -c 1 "$work/Shuffle.wav" synth 0.65 pinknoise band 2600 1800 tremolo 26 95 fade h 0.02 0.65 0.3 gain -13
# Bomb mode: a low hum while the player aims (looped), and a whoosh that falls as the bomb
# is thrown.
"$sox" -n "${rate[@]}" -c 2 "$work/BombAimParts.wav" synth 1.0 sine 110 sine 165 tremolo 6 35
"$sox" "$work/BombAimParts.wav" "$work/BombAim.wav" remix - fade t 0.05 1.0 0.05 gain -16
"$sox" -n "${rate[@]}" -c 1 "$work/BombThrow.wav" synth 0.6 pinknoise gain -12 lowpass 2400 bend 0,-900,0.5 fade q 0.02 0.6 0.3 gain 2
# The switch bomb: two tones sliding past each other as the hit tiles take the landing tile's
# icon; the rain bomb: a patter of drops, soft noise chopped into fast uneven taps.
"$sox" -n "${rate[@]}" -c 2 "$work/SwitchParts.wav" synth 0.45 sine 480:1150 sine 1150:480 tremolo 14 30
"$sox" "$work/SwitchParts.wav" "$work/Switch.wav" remix - fade h 0.02 0.45 0.2 gain -12
"$sox" -n "${rate[@]}" -c 2 "$work/RainParts.wav" synth 0.9 brownnoise pinknoise tremolo 17 90
"$sox" "$work/RainParts.wav" "$work/Rain.wav" remix - highpass 700 tremolo 9 60 fade h 0.05 0.9 0.4 gain 3
# The line and magnet bombs' blast: a low thump under a burst of noise that dies away fast.
"$sox" -n "${rate[@]}" -c 2 "$work/BlastParts.wav" synth 0.8 sine 110:38 brownnoise
"$sox" "$work/BlastParts.wav" "$work/Blast.wav" remix - lowpass 1800 fade q 0.005 0.8 0.7 gain -9
# The breaker's fireball: a rushing roar that rises and falls, crackling as it flies.
"$sox" -n "${rate[@]}" -c 2 "$work/FireballParts.wav" synth 0.5 pinknoise sine 220:90 tremolo 31 45
"$sox" "$work/FireballParts.wav" "$work/Fireball.wav" remix - band 900 700 fade h 0.08 0.5 0.3 gain -4
# A booster's upgrade: a shimmering sweep up under a four-note rising arpeggio that rings out.
"$sox" -n "${rate[@]}" -c 5 "$work/BoosterUpgradeParts.wav" synth 1.6 sine 300:1200 pluck C5 pluck E5 pluck G5 pluck C6 \
    delay 0 0.3 0.45 0.6 0.75 tremolo 9 25
"$sox" "$work/BoosterUpgradeParts.wav" "$work/BoosterUpgrade.wav" remix - fade h 0.05 1.6 0.7 gain -10

# Music: slow pad chords, four bars of two seconds each, faded at every bar so the loop
# joins without a click.
pad() {  # name, then the chords as note triples
    local name="$1"; shift
    local parts=()
    local i=0
    while [ $# -ge 3 ]; do
        "$sox" -n "${rate[@]}" -c 3 "$work/${name}_raw$i.wav" synth 2 sine "$1" sine "$2" sine "$3" tremolo 0.5 20
        "$sox" "$work/${name}_raw$i.wav" "$work/${name}_$i.wav" remix - fade t 0.35 2 0.35
        parts+=("$work/${name}_$i.wav")
        shift 3
        i=$((i + 1))
    done
    "$sox" "${parts[@]}" -C 3 "$work/$name.ogg" gain -n -18
}
pad MapMusic C4 E4 G4 A3 C4 E4 F3 A3 C4 G3 B3 D4
pad GameMusic D4 F4 A4 B3 D4 F4 G3 B3 D4 A3 C4 E4

mv "$work"/Click.wav "$work"/Open.wav "$work"/Close.wav "$work"/Select.wav "$work"/Solve.wav \
   "$work"/CoinChime.wav "$work"/CountTick.wav "$work"/WheelNeedle.wav "$work"/WheelWin.wav \
   "$work"/GameStart.wav "$work"/GoalHud0.wav "$work"/GoalHud1.wav "$work"/MapUnlock.wav \
   "$work"/Won.wav "$work"/Lost.wav "$work"/ChestOpen.wav \
   "$work"/ActivatorFlyUp.wav "$work"/ActivatorAccelerate.wav "$work"/ViralSolve.wav \
   "$work"/BombAim.wav "$work"/BombThrow.wav \
   "$work"/LevelStart.wav "$work"/TileClick1.wav "$work"/TileClick2.wav "$work"/TileClick3.wav \
   "$work"/MapMusic.ogg "$work"/GameMusic.ogg "$out"/
mv "$work"/Shuffle.wav "$out"/
mv "$work"/Switch.wav "$work"/Rain.wav "$out"/
mv "$work"/Blast.wav "$work"/Fireball.wav "$out"/
mv "$work"/BoosterUpgrade.wav "$out"/
