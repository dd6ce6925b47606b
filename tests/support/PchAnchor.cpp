// Gives the precompiled headers of the non-Qt tests a target to be built with.
