#pragma once

#include <string>

// Finds a texture a model file names, in the model's folder (given with its
// trailing '/', or "" for the working folder). Tried in order: the name as
// written; with every '\' read as '/' (names written on Windows); then the
// same with each part of the path matched regardless of case; last, the file
// name alone beside the model (a path from the machine the model was made
// on). "" when none is a regular file.
std::string FindTextureFile(const std::string& folder, const std::string& written);
