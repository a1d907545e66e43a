#pragma once

// Every public engine header, for applications that want the whole engine.
#include "audio/MusicEntry.h"
#include "audio/MusicSystem.h"
#include "audio/Sound.h"
#include "audio/SoundSystem.h"
#include "audio/WaveFile.h"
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
