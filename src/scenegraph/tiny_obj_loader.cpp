// The one translation unit that holds the OBJ parser's code.
#define TINYOBJLOADER_IMPLEMENTATION
#include "tiny_obj_loader.h"
