// A display connection that fails ends the program with its own one line, not with Xlib's report.
#pragma once

namespace forms::sdl {

// Puts in, for the whole process, the program's handlers for the two failures of an X
// display that Xlib would otherwise report in its own words and end the program on: a
// request the server refuses (another program destroyed the window, say) and a connection
// that breaks (the server shut down or killed). Each prints one line,
// "framePlayer: the display <name> <what happened>: <Xlib's reason>", and ends the
// program with status 1. A request the server fails on its own side (BadImplementation),
// which Xlib lets pass, gets its line too, and the program goes on. Called before SDL
// opens the display: SDL keeps the handler it finds and passes errors on to it, also
// around the calls where it puts in one of its own for a while. Does nothing where the
// program is built without X11.
void ReportDisplayFailuresInOneLine();

}  // namespace forms::sdl
