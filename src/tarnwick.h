#pragma once

// Every public engine header, for applications that want the whole engine.
#include "core/String.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "math/Color.h"
#include "math/Matrix4.h"
#include "math/Scalar.h"
#include "math/TexCoord.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "display/Rect.h"
#include "raster/FlatFill.h"
#include "raster/GouraudFill.h"
#include "raster/TexelRows.h"
#include "raster/TexturedFill.h"
#include "render/ZBuffer.h"
