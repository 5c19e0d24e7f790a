; Arcs in the X-Y plane: offsets, radius forms, full circles, a helix and relative arcs
G21 G90 G17
G0 X0 Y0 Z2
G1 Z-1 F300
G2 X10 Y0 I5 J0 F600
G3 X20 Y0 I5 J0
X30 Y0 I5 J0
G2 X30 Y0 I-5 J0 (a full circle)
G2 X40 Y10 R10
G3 X50 Y0 R-10
G2 X60 Y0 I5
G2 X60 Y0 I-3 J0 Z-3 ; helix down one turn
G0 Z2
G91 G2 X-10 Y-10 I-10 J0
G3 X5 Y5 I0 J5
G90 G0 X0 Y0
M2
