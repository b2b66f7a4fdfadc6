#pragma once
// The connection to the display. Qt's X11 platform ends the program with
// exit(1) when it breaks (the server stopped, the session ended, a remote
// link lost), and so does Xlib, which Qt also uses, after three lines of its
// own: with ExitOnLostDisplay Xlib exits at once, so the program tells the
// loss in one line of its own.

// Before Qt starts, when it is to run on X11 (QT_QPA_PLATFORM is xcb, as
// AskForX11 leaves it): whether the display Qt would open, DISPLAY's, can
// be opened. When it cannot (none is set, the name is malformed, no server
// answers, the server refuses the program) the program says so in one line
// of its own, "<Program>: ...; closing.", on the error stream, and answers
// false; Qt would abort with several lines and a core dump's status.
bool DisplayOpens(const char* Program);
// True once the program's connection to its X display has broken.
bool DisplayLost();
// Makes a broken Xlib connection end the program with exit(1) and no message.
void ExitOnLostDisplay();
