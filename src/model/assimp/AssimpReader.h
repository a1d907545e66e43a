#pragma once

#include "core/String.h"

struct ImportedModel;
struct ModelLoadReport;

// Reads a model file through libassimp into `model`, converted to the
// engine's model space. Files, the model's own and those it names (an MTL, a
// glTF buffer), are read whole through the engine's file reader, so a pipe or
// a device is refused instead of waited on. Faces with a corner beyond their
// vertex list or at a NaN or infinite coordinate are dropped, and counted in
// `report`, before any post-processing sees them. False, with the library's
// reason in `report`, when the file cannot be imported.
bool ReadWithAssimp(const String& fileName, ImportedModel& model, ModelLoadReport& report);

// The library's post-processing steps the reader asks for (aiPostProcessSteps
// flags): for measuring the library alone on the same work.
unsigned AssimpPostProcessing();
