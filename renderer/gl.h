#pragma once
// The one GL include of the project. Mesa's desktop GLES 3 headers and Emscripten's WebGL 2
// headers both live at <GLES3/gl3.h>, so g++ and em++ see the same API.

#include <GLES3/gl3.h>
