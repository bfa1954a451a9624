#pragma once

// Start-up in its fixed order: the collections, the application title, then
// the four windows (main window, About, staff picker, club picker). main and
// the screen tests both call it; a second call replaces what the first made.
void StartUp();

// Frees the four windows; for tests that start up more than once.
void ShutDownWindows();
