#!/bin/sh
# Writes docs/magnetic_loop_17m.s1p: a model of a small transmitting loop for 17 m as a network
# analyser would save its sweep, one kHz apart from 18.038 to 18.198 MHz, as S parameters
# against 50 ohm in real and imaginary parts.
#
# The loop with its tuning capacitor is a parallel resonance of high Q: R / (1 + jQ(f/f0 -
# f0/f)), with R 50 ohm at f0 = 18.118 MHz and Q 450 (some 40 kHz between the points of half
# power), seen through the small inductance of its coupling loop, 0.05 uH.
#
# usage: sh docs/magnetic_loop_17m.sh >docs/magnetic_loop_17m.s1p
awk 'BEGIN {
    f0 = 18.118; q = 450; r = 50; coupling_uh = 0.05; pi = atan2(0, -1)
    print "! A small transmitting loop for 17 m: a model, R 50 ohm, Q 450 at 18.118 MHz,"
    print "! behind a coupling loop of 0.05 uH (written by docs/magnetic_loop_17m.sh)"
    print "# MHz S RI R 50"
    for (k = 0; k <= 160; k++) {
        f = 18.038 + k / 1000
        d = q * (f / f0 - f0 / f)
        # z = r / (1 + j d) + j x
        zr = r / (1 + d * d)
        zx = -r * d / (1 + d * d) + 2 * pi * f * coupling_uh
        # s = (z - 50) / (z + 50)
        ar = zr - 50; ai = zx; br = zr + 50; bi = zx
        m = br * br + bi * bi
        printf "%.3f %.9f %.9f\n", f, (ar * br + ai * bi) / m, (ai * br - ar * bi) / m
    }
}'
