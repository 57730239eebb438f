// Anchor of the StovixCore library; the program's code lives in its sub-folders.
