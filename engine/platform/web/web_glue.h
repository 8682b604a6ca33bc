// The browser functions the web back-end calls: JavaScript libraries linked into the program
// (web/page.js, web/storage.js, web/audio.js). Each one is safe to call when the browser lacks
// the feature behind it: it then does nothing and reports failure.
#pragma once

extern "C" {

// --- page.js: the page around the canvas ---
// Opens the URL in a new tab or window; 0 when the browser refused (a pop-up blocker).
int tarvolin_page_open_url(const char* url);
// Where the canvas's top-left corner lies in the window, in CSS pixels.
void tarvolin_page_canvas_offset(const char* canvas, double* left, double* top);
// Device pixels per CSS pixel.
double tarvolin_page_pixel_ratio();
// The first frame is drawn: the page hides its loading note.
void tarvolin_page_first_frame();
// The program cannot run: the page tells the player instead of showing the canvas (the message is
// for the console).
void tarvolin_page_fail(const char* message);
// The browser offers no WebGL: the page tells the player what to do about it.
void tarvolin_page_no_graphics(const char* message);
// 1 while the page wants the game paused (the phone is upright).
int tarvolin_page_held();
// 1 once the files of the stage (AssetRoot's stage names) are in the file system (the page
// downloads part of them after the first frame).
int tarvolin_page_assets_arrived(const char* stage);

// --- storage.js: localStorage ---
// The item's text, allocated with malloc (the caller frees it), or null when there is none or
// localStorage is not available.
char* tarvolin_storage_read(const char* item);
// 1 when the item was written; 0 when localStorage refused it (full, disabled or missing).
int tarvolin_storage_write(const char* item, const char* text);

// --- audio.js: Web Audio ---
// Files are paths in the program's file system (the preloaded assets).
int tarvolin_audio_available();
void tarvolin_audio_play_music(const char* path, int loop, double volume);
void tarvolin_audio_stop_music();
// 1 while music is decoding or playing; 0 once a music that does not loop has ended.
int tarvolin_audio_music_playing();
void tarvolin_audio_set_music_volume(double volume);
void tarvolin_audio_play_effect(unsigned id, const char* path, int loop, double pitch, double pan,
                                double gain);
void tarvolin_audio_stop_effect(unsigned id);
void tarvolin_audio_stop_all_effects();
void tarvolin_audio_set_effects_volume(double volume);
// 1 suspends every sound (the page is hidden), 0 lets it go on.
void tarvolin_audio_set_paused(int paused);
// Buzzes the device for that long where the browser can (navigator.vibrate); else nothing.
void tarvolin_audio_vibrate(int milliseconds);
}
