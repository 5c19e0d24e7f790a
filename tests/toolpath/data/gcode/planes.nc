; Arcs in the Z-X and Y-Z planes, as a mill drills and profiles
G21 G90
G0 X0 Y0 Z0
G18 G3 X0 Z10 I0 K5
G2 X10 Z10 I5 K0 F400
G19 G2 Y10 Z0 J5 K-5
G3 Y0 Z0 R5
G17 G0 X0 Y0 Z5
