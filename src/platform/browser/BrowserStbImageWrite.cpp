// stb_image_write's code for the browser build (the desktop links Debian's libstb):
// the PNG encoder of frame captures (the share picture).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
