# Draws the balance report's plots from the tables BalanceReport summarize writes.
# Usage: gnuplot -e "dir='docs/balance'" tools/balance/plots.gp
if (!exists("dir")) dir = "docs/balance"
set datafile separator ","
set terminal pngcairo size 900,500 font "Sans,10"
set key outside right top
set grid
models = "bare greedy strong weak human noflip video"
titles = "'no upgrades' 'greedy upgrades' 'strong rider, greedy' 'weak rider, greedy' 'human-like, greedy' 'never flips, greedy' 'videos, greedy'"
n = words(models)
model(i) = word(models, i)
# A column of one model's rows; other rows drop out of the plot.
of(i, col) = (strcol(1) eq model(i)) ? column(col) : NaN
tracks = dir."/tracks.csv"

set output dir."/race_time.png"
set title "Player's race time per track (finished races; finals are every third track)"
set xlabel "track"; set ylabel "seconds"
set xrange [0.5:*]
plot for [i=1:n] tracks using 2:(of(i,5)) every ::1 with linespoints title word(titles, i), \
     tracks using 2:(of(2,8)) every ::1 with lines dashtype 2 lc rgb "gray40" title "winner (greedy careers)"

set output dir."/win_rate.png"
set title "Share of races won per track"
set ylabel "win rate"; set yrange [0:1.05]
plot for [i=1:n] tracks using 2:(of(i,4)) every ::1 with linespoints title word(titles, i)
set yrange [*:*]

set output dir."/gap.png"
set title "Finishing gap between the winner and the last bike per track"
set ylabel "seconds"
plot for [i=1:n] tracks using 2:(of(i,9)) every ::1 with linespoints title word(titles, i), \
     15 with lines dashtype 2 lc rgb "red" title "15 s"

set output dir."/landings.png"
set multiplot layout 2,1 title "Clean landings (within 20 degrees) and crashes per race"
set title ""
set ylabel "clean share"; set xlabel ""
set yrange [0:1.05]
plot for [i=1:n] tracks using 2:(of(i,11)) every ::1 with linespoints title "player, ".word(titles, i), \
     for [i=1:n] tracks using 2:(of(i,13)) every ::1 with lines dashtype 2 title "bots vs ".word(titles, i)
set yrange [0:*]
set ylabel "crashes per race"; set xlabel "track"
plot for [i=1:n] tracks using 2:(of(i,12)) every ::1 with linespoints title "player, ".word(titles, i), \
     for [i=1:n] tracks using 2:(of(i,14)) every ::1 with lines dashtype 2 title "each bot vs ".word(titles, i)
unset multiplot
set yrange [*:*]

set output dir."/places.png"
set title "Placement spread: share of races finished in each place (a crash counts as last)"
set xlabel "place"; set ylabel "share of races"
set xrange [0.5:5.5]; set yrange [0:1.05]
set style fill solid 0.8 border -1
set boxwidth 0.11
plot for [i=1:n] dir."/places.csv" using ($2 - 0.36 + 0.12 * (i - 1)):(of(i,3)) every ::1 with boxes title word(titles, i)
set xrange [*:*]; set yrange [*:*]

set output dir."/coins.png"
set title "Coins earned per race (race award plus win crate), mean over careers"
set xlabel "race of the career"; set ylabel "coins"
set xrange [0.5:*]
plot for [i=1:n] dir."/coins.csv" using 2:(of(i,4)) every ::1 with lines title word(titles, i)

set output dir."/classes.png"
set title "Races played until each engine class (bars: fewest to most over the careers)"
set xlabel "engine class (CC)"; set ylabel "races"
set xrange [*:*]; set yrange [0:*]
plot for [i=1:n] dir."/classes.csv" using ($2 - 12 + 4 * (i - 1)):(of(i,4)):(of(i,5)):(of(i,6)) every ::1 \
     with yerrorbars pointtype 7 title word(titles, i)

set output dir."/margin.png"
set title "Player's margin to second place per track (median; negative: beaten by that much)"
set xlabel "track"; set ylabel "seconds"
set xrange [0.5:*]; set yrange [*:*]
plot for [i=1:n] tracks using 2:(of(i,15)) every ::1 with linespoints title word(titles, i), \
     0 with lines lc rgb "black" notitle, 1 with lines dashtype 2 lc rgb "gray40" title "1 s", \
     -1 with lines dashtype 2 lc rgb "gray40" notitle

set output dir."/close.png"
set title "Share of races the player finished within 1 s of the bike ahead or behind"
set ylabel "share of races"; set yrange [0:1.05]
plot for [i=1:n] tracks using 2:(of(i,18)) every ::1 with linespoints title word(titles, i), \
     0.4 with lines dashtype 2 lc rgb "red" title "40 %"

set output dir."/crashes.png"
set title "Player's crashes per jump (a crash ends the player's race)"
set ylabel "share of jumps"; set yrange [0:*]
plot for [i=1:n] tracks using 2:(of(i,19)) every ::1 with linespoints title word(titles, i)

set output dir."/turns.png"
set title "What one landed turn saves, same seeds with and without turns"
set xlabel ""; set ylabel "seconds per turn"; set y2label "race faster, %"
set xrange [*:*]; set yrange [0:*]; set y2range [0:*]
set ytics nomirror; set y2tics
set style fill solid 0.8 border -1
set boxwidth 0.35
set xtics rotate by 0
plot dir."/turns.csv" using ($0 - 0.2):4:xtic(1) every ::1 with boxes title "seconds per turn", \
     dir."/turns.csv" using ($0 + 0.2):5 every ::1 axes x1y2 with boxes title "race faster, %"
