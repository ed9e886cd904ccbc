#include "engine/libraries.h"

#include <FreeImage.h>
#include <IL/il.h>

#include "engine/devil_errors.h"

bool InitialiseImageLibraries() {
    static bool ready = false;
    if (ready) return true;
    // The shared FreeImage starts itself; the call only counts a reference then.
    FreeImage_Initialise(FALSE);
    ClearDevilErrors();
    // No stage uses ILU, so it is neither started nor loaded.
    ilInit();
    ready = ClearDevilErrors();
    return ready;
}
