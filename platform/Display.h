#pragma once
// The connection to the display. Qt's X11 platform ends the program with
// exit(1) when it breaks (the server stopped, the session ended, a remote
// link lost), and so does Xlib, which Qt also uses, after three lines of its
// own: with ExitOnLostDisplay Xlib exits at once, so the program tells the
// loss in one line of its own.

// True once the program's connection to its X display has broken.
bool DisplayLost();
// Makes a broken Xlib connection end the program with exit(1) and no message.
void ExitOnLostDisplay();
