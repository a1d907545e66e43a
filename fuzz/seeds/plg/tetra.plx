# a tetrahedron with hexadecimal descriptors
tetra 4 4
0 1 0   -1 -1 -1   1 -1 -1   0 -1 1
0x00 3 0 2 1
0x01 3 0 1 3
0 3 0 3 2
0 3 1 2 3
