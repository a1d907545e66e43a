#pragma once

class App;

// The walk-through's row of the scene table. With a frame limit (--frames N)
// the walk follows its fixed route instead of the keys and the mouse.
void SetUpWalkScene(App& app);
void ReadWalkToggles(App& app);
void DrawWalkScene(App& app);
