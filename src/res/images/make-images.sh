#!/bin/sh
# Draws the toolbar strips and the program's icons (run from anywhere; needs ImageMagick 6 and
# rsvg-convert).
# Each toolbar tile is 16 x 15 pixels; a strip holds the tiles of its bar's buttons in order.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tile() { # name, then the drawing arguments
    name=$1
    shift
    convert -size 16x15 xc:none +antialias "$@" "$tmp/$name.png"
}

# Bar 128: New, Open, Save, Add frame, Delete frame, Play, Copy, Paste, About.
tile new -fill white -stroke black -draw "polygon 3,1 9,1 12,4 12,13 3,13" \
    -fill none -draw "polyline 9,1 9,4 12,4"
tile open -fill '#e8c050' -stroke '#604000' -draw "polygon 1,4 5,4 6,5 13,5 13,13 1,13" \
    -fill '#f8e080' -draw "polygon 3,8 15,8 13,13 1,13"
tile save -fill '#3050a0' -stroke black -draw "rectangle 1,1 14,13" \
    -fill white -stroke none -draw "rectangle 4,2 11,6" -fill '#c0c0c0' -draw "rectangle 4,9 11,13" \
    -fill black -draw "rectangle 9,10 10,12"
film() { # a film frame, then the mark drawn on it
    name=$1
    shift
    tile "$name" -fill '#404040' -stroke none -draw "rectangle 1,2 14,12" -fill '#a0d0ff' -draw "rectangle 4,4 11,10" \
        -fill white -draw "point 2,3 point 2,6 point 2,9 point 13,3 point 13,6 point 13,9" "$@"
}
film addframe -stroke '#00a000' -draw "line 7,5 7,9" -draw "line 5,7 9,7"
film delframe -stroke '#d00000' -draw "line 5,5 9,9" -draw "line 9,5 5,9"
film play -fill '#00a000' -stroke none -draw "polygon 5,4 10,7 5,10"
tile copy -fill white -stroke black -draw "rectangle 1,1 8,9" -draw "rectangle 6,5 13,13" \
    -stroke '#808080' -draw "line 8,8 11,8" -draw "line 8,10 11,10"
tile paste -fill '#b08040' -stroke '#503010' -draw "rectangle 2,2 11,13" \
    -fill '#c0c0c0' -stroke black -draw "rectangle 5,1 8,3" \
    -fill white -draw "rectangle 7,6 14,14"
tile about -fill '#2060c0' -stroke none -draw "circle 7,7 7,1" \
    -fill white -draw "rectangle 6,4 8,5" -draw "rectangle 9,5 9,7" -draw "rectangle 7,7 8,8" \
    -draw "rectangle 7,10 8,11"
convert "$tmp/new.png" "$tmp/open.png" "$tmp/save.png" "$tmp/addframe.png" "$tmp/delframe.png" "$tmp/play.png" \
    "$tmp/copy.png" "$tmp/paste.png" "$tmp/about.png" +append +repage toolbar128.png

# Bar 131: Default select, Select, Move, Rotate, Size, then the X, Y, Z and XY locks, then Add bone
# and Delete bone.
tile default -fill white -stroke black -draw "polygon 3,1 3,12 6,9 8,14 10,13 8,8 12,8"
dots=""
for x in 1 3 5 7 9 11 13; do dots="$dots point $x,2 point $x,12"; done
for y in 4 6 8 10; do dots="$dots point 1,$y point 13,$y"; done
tile select -fill black -stroke none -draw "$dots"
tile move -fill black -stroke none \
    -draw "polygon 7,0 4,3 10,3" -draw "polygon 7,14 4,11 10,11" \
    -draw "polygon 0,7 3,4 3,10" -draw "polygon 14,7 11,4 11,10" -draw "rectangle 6,3 8,11" -draw "rectangle 3,6 11,8"
tile rotate -fill none -stroke '#2040a0' -strokewidth 2 -draw "arc 2,2 12,12 200,110" \
    -fill '#2040a0' -stroke none -draw "polygon 1,5 6,5 3,9"
tile size -fill none -stroke black -draw "rectangle 1,5 9,13" -draw "line 6,8 14,0" \
    -fill black -draw "polygon 14,0 10,0 14,4"
letter_x="line 1,2 6,12 line 6,2 1,12"
tile x -stroke '#c00000' -strokewidth 2 -draw "line 3,2 12,12" -draw "line 12,2 3,12"
tile y -stroke '#00a000' -strokewidth 2 -draw "line 3,2 8,7" -draw "line 12,2 7,7" -draw "line 7,7 7,13"
tile z -stroke '#0040d0' -strokewidth 2 -draw "line 3,2 12,2" -draw "line 12,2 3,12" -draw "line 3,12 12,12"
tile xy -stroke '#c00000' -draw "$letter_x" -stroke '#00a000' -draw "line 9,2 11,7 line 14,2 11,7 line 11,7 11,12"
bone() { # a bone from a joint low left to one up right, then the mark drawn beside it
    name=$1
    shift
    tile "$name" -fill '#e8e0c0' -stroke '#605020' -draw "polygon 2,12 4,8 9,5 6,10" \
        -fill '#f0f0f0' -draw "circle 3,12 3,10" -draw "circle 9,5 9,3" "$@"
}
bone addbone -stroke '#00a000' -strokewidth 2 -draw "line 12,9 12,14" -draw "line 10,11 15,11"
bone delbone -stroke '#d00000' -strokewidth 2 -draw "line 10,9 14,13" -draw "line 14,9 10,13"
convert "$tmp/default.png" "$tmp/select.png" "$tmp/move.png" "$tmp/rotate.png" "$tmp/size.png" \
    "$tmp/x.png" "$tmp/y.png" "$tmp/z.png" "$tmp/xy.png" "$tmp/addbone.png" "$tmp/delbone.png" \
    +append +repage toolbar131.png

# The program's icon (128) and the document icon (129), 48 pixels for the windows and the user's
# registration, drawn from the same SVG sources as every installed size (rsvg-convert, from
# librsvg2-bin).
rsvg-convert -w 48 -h 48 marovex.svg -o marovex.png
rsvg-convert -w 48 -h 48 document.svg -o document.png
