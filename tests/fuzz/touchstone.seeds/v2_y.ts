! version 2
[Version] 2.0
# MHz Y RI R 50
[Number of Ports] 1
[Begin Information]
dipole
[End Information]
[Number of Frequencies] 2
[Reference]
75
[Matrix Format] Full
[Network Data]
7 0.02 -0.01
14 0.01 0.005
[End]
