#pragma once

#include <QString>

// Short sounds accompany the game's events. Events 1 to 8 each play one of the four files
// brelk1.wav to brelk4.wav; event 0 is the switch that turns all sound off and on again.
// Sound is on at every start; the switch is not stored.
//
//   event  file          event  file
//   1      brelk1.wav    5      brelk4.wav
//   2      brelk2.wav    6      brelk4.wav
//   3      brelk3.wav    7      brelk3.wav
//   4      brelk4.wav    8      brelk2.wav
//   9 and any other number: no sound.
//
// The sounds go through the desktop's event-sound library (libcanberra) to the sound
// server. Sound needs a running event loop: a sound starts on the loop's next turn.

// n = 0 switches the sounds over and answers whether they are now on. Any other n answers
// false while the sounds are off. Otherwise it starts the event's file, if the event has
// one, and answers true at once, without waiting for the sound. A new sound stops the one
// still playing. A file that cannot be found, or a machine without sound output, plays
// nothing and is not reported.
bool PlaySoundEvent(unsigned n);

// The absolute path of the file the last PlaySoundEvent started, or an empty string when
// none was started since the previous call; clears it. Lets tests see where an event went.
QString TakeLastSoundStarted();

// Whether a sound is held back, waiting for the event loop to start it, or still playing.
bool IsSoundBusy();

// While held, sounds are kept back instead of started (only the last one asked for, as a
// new sound stops the one before); letting go starts it. main holds the sounds until the
// main window's first frame, so that connecting to the sound server does not delay it.
void HoldSounds(bool hold);

// Stops the sound and closes the connection to the sound server, on the calling thread.
// main calls it once the event loop has ended, before the application object goes; it also
// runs as the application object goes. A later sound opens the connection again.
void ReleaseSound();
