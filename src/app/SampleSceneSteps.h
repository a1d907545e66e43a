#pragma once

class App;

// The sample's rows of the scene table: the same scene steps for the globe
// and for the two spinning copies; only the set-up differs.
void SetUpGlobeScene(App& app);
void SetUpSpinScene(App& app);
void ReadSampleToggles(App& app);
void DrawSampleScene(App& app);
