#!/usr/bin/env bash
# Draws the sample bank's movie exhibits frame by frame as SVG and encodes them once
# as WebM (VP8, no sound, 640x360, 10 frames a second). The encoded files are kept
# beside this script; run it again only to change a movie. Needs ffmpeg built with
# librsvg and libvpx (Debian's package is).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

FONT='font-family="Liberation Sans"'
# Four hosts in a row below one switch; the centres of their boxes' top edges.
HOST_X=(100 253 387 540)
HOST_Y=250
SW_X=320
SW_Y=110

# Linear step from (x0,y0) to (x1,y1): step i of n, result in PX/PY.
between() {  # x0 y0 x1 y1 i n
    PX=$(($1 + ($3 - $1) * $5 / $6))
    PY=$(($2 + ($4 - $2) * $5 / $6))
}

# A frame on the wire: a small labelled envelope centred on (x,y).
envelope() {  # x y colour label
    echo "<rect x=\"$(($1 - 34))\" y=\"$(($2 - 12))\" width=\"68\" height=\"24\" rx=\"3\" fill=\"$3\" stroke=\"#000000\"/>"
    echo "<text x=\"$1\" y=\"$(($2 + 5))\" $FONT font-size=\"12\" font-weight=\"bold\" fill=\"#ffffff\" text-anchor=\"middle\">$4</text>"
}

# The switch, its links and ports, and the hosts: names[] and notes[] label the hosts,
# state[] colours them ("" normal, "drop" greyed, "take" green).
topology() {  # title
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360">'
    echo '<rect x="0" y="0" width="640" height="360" fill="#ffffff"/>'
    echo "<text x=\"320\" y=\"28\" $FONT font-size=\"16\" font-weight=\"bold\" fill=\"#000000\" text-anchor=\"middle\">$1</text>"
    for i in 0 1 2 3; do
        local x=${HOST_X[$i]}
        echo "<line x1=\"$SW_X\" y1=\"$SW_Y\" x2=\"$x\" y2=\"$HOST_Y\" stroke=\"#000000\" stroke-width=\"2\"/>"
        # The port's name beside its link, a third of the way down, on the outer side.
        local lx=$((SW_X + (x - SW_X) * 35 / 100)) ly=$((SW_Y + (HOST_Y - SW_Y) * 35 / 100))
        if ((x < SW_X)); then lx="$((lx - 6))\" text-anchor=\"end"; else lx=$((lx + 6)); fi
        echo "<text x=\"$lx\" y=\"$ly\" $FONT font-size=\"12\" fill=\"#000000\">Fa0/$((i + 1))</text>"
    done
    echo "<rect x=\"$((SW_X - 50))\" y=\"$((SW_Y - 50))\" width=\"100\" height=\"50\" rx=\"6\" fill=\"#e8eef7\" stroke=\"#000000\" stroke-width=\"2\"/>"
    echo "<text x=\"$SW_X\" y=\"$((SW_Y - 19))\" $FONT font-size=\"16\" font-weight=\"bold\" fill=\"#000000\" text-anchor=\"middle\">SW1</text>"
    for i in 0 1 2 3; do
        local x=${HOST_X[$i]} fill="#ffffff" stroke="#1f5fbf"
        case "${state[$i]}" in
            drop) fill="#dddddd"; stroke="#888888" ;;
            take) fill="#d9f2dc"; stroke="#2e8b3a" ;;
        esac
        echo "<rect x=\"$((x - 45))\" y=\"$HOST_Y\" width=\"90\" height=\"46\" fill=\"$fill\" stroke=\"$stroke\" stroke-width=\"2\"/>"
        echo "<text x=\"$x\" y=\"$((HOST_Y + 19))\" $FONT font-size=\"14\" font-weight=\"bold\" fill=\"#000000\" text-anchor=\"middle\">${names[$i]}</text>"
        echo "<text x=\"$x\" y=\"$((HOST_Y + 37))\" $FONT font-size=\"11\" fill=\"#000000\" text-anchor=\"middle\">${notes[$i]}</text>"
    done
}

caption() {  # text
    echo "<text x=\"320\" y=\"336\" $FONT font-size=\"14\" fill=\"#000000\" text-anchor=\"middle\">$1</text>"
}

encode() {  # name frames
    ffmpeg -loglevel error -y -framerate 10 -i "$work/$1-%03d.svg" -frames:v "$2" \
        -c:v libvpx -b:v 160k -crf 20 -pix_fmt yuv420p -auto-alt-ref 0 -an "$1.webm"
}

# ---- c4-unknown-unicast: a switch floods a frame to an unknown destination -----
unknown_unicast() {
    local name=c4-unknown-unicast n=0 f
    names=(PC-A PC-B PC-C PC-D)
    notes=(0000.0000.000a 0000.0000.000b 0000.0000.000c 0000.0000.000d)
    for f in $(seq 0 69); do
        state=("" "" "" "")
        local table="(empty)" text="PC-A sends a frame to PC-D; SW1 has just started."
        if ((f >= 30)); then table="0000.0000.000a on Fa0/1"; fi
        if ((f >= 50)); then state=("" drop drop take); text="SW1 learned 000a on Fa0/1 and sent the frame out of every other port."; fi
        {
            topology "Frame from PC-A to PC-D (destination 0000.0000.000d)"
            echo "<rect x=\"450\" y=\"50\" width=\"170\" height=\"52\" fill=\"#fffbe6\" stroke=\"#000000\"/>"
            echo "<text x=\"460\" y=\"68\" $FONT font-size=\"12\" font-weight=\"bold\" fill=\"#000000\">SW1 MAC address table</text>"
            echo "<text x=\"460\" y=\"90\" $FONT font-size=\"12\" fill=\"#000000\">$table</text>"
            if ((f >= 10 && f < 30)); then
                between "${HOST_X[0]}" "$HOST_Y" "$SW_X" "$SW_Y" $((f - 10)) 20
                envelope "$PX" "$PY" "#1f5fbf" "to 000d"
            elif ((f >= 30 && f < 50)); then
                for i in 1 2 3; do
                    between "$SW_X" "$SW_Y" "${HOST_X[$i]}" "$HOST_Y" $((f - 30)) 20
                    envelope "$PX" "$PY" "#1f5fbf" "to 000d"
                done
            fi
            caption "$text"
            echo '</svg>'
        } > "$work/$name-$(printf %03d $n).svg"
        n=$((n + 1))
    done
    encode "$name" "$n"
}

# ---- c1-arp-exchange: a broadcast question and a unicast answer -----------------
arp_exchange() {
    local name=c1-arp-exchange n=0 f
    names=(PC1 PC2 PC3 PC4)
    notes=(10.1.1.1 10.1.1.2 10.1.1.3 10.1.1.4)
    for f in $(seq 0 79); do
        state=("" "" "" "")
        local text="PC1 is about to send its first packet to 10.1.1.3."
        if ((f >= 38 && f < 68)); then state=("" drop take drop); elif ((f >= 68)); then state=(take "" "" ""); fi
        {
            topology "PC1 sends to 10.1.1.3 for the first time"
            if ((f >= 8 && f < 23)); then
                between "${HOST_X[0]}" "$HOST_Y" "$SW_X" "$SW_Y" $((f - 8)) 15
                envelope "$PX" "$PY" "#c0392b" "ffff.ffff"
                text="Who has 10.1.1.3? Tell 10.1.1.1 (sent to ffff.ffff.ffff)"
            elif ((f >= 23 && f < 38)); then
                for i in 1 2 3; do
                    between "$SW_X" "$SW_Y" "${HOST_X[$i]}" "$HOST_Y" $((f - 23)) 15
                    envelope "$PX" "$PY" "#c0392b" "ffff.ffff"
                done
                text="Who has 10.1.1.3? Tell 10.1.1.1 (sent to ffff.ffff.ffff)"
            elif ((f >= 38 && f < 53)); then
                between "${HOST_X[2]}" "$HOST_Y" "$SW_X" "$SW_Y" $((f - 38)) 15
                envelope "$PX" "$PY" "#2e8b3a" "to PC1"
                text="10.1.1.3 is at 0000.0000.0003 (sent to PC1 only)"
            elif ((f >= 53 && f < 68)); then
                between "$SW_X" "$SW_Y" "${HOST_X[0]}" "$HOST_Y" $((f - 53)) 15
                envelope "$PX" "$PY" "#2e8b3a" "to PC1"
                text="10.1.1.3 is at 0000.0000.0003 (sent to PC1 only)"
            elif ((f >= 68)); then
                text="PC1 now knows the MAC address of 10.1.1.3."
            fi
            caption "$text"
            echo '</svg>'
        } > "$work/$name-$(printf %03d $n).svg"
        n=$((n + 1))
    done
    encode "$name" "$n"
}

unknown_unicast
arp_exchange
ls -l ./*.webm
