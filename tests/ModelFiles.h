#pragma once

#include "TempDir.h"
#include "core/String.h"

#include <fstream>
#include <string>

// Model files written into a temporary folder that goes away with the object.
class ModelFiles {
  public:
    String Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.File(name), std::ios::binary) << text;
        return Path(name);
    }
    String Path(const std::string& name) const { return String(dir.File(name).c_str()); }

    TempDir dir;
};
