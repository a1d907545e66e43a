#pragma once

#include "scene/Light.h"

#include <cstdint>

// The process-wide light table every lit render list reads. It starts empty,
// grows by 10 slots and never shrinks while the program runs.
extern Light* lights;
extern int32_t lightCount;
extern int32_t lightCapacity;

// Appends a slot and returns it. Growth moves the table, so an address
// returned earlier is valid only until the next call.
Light* NewLight();

// Frees the table and empties it, as at program start (for tests and for
// applications that rebuild their scene).
void ClearLights();
