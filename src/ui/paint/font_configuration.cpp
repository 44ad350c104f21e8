#include "ui/paint/font_configuration.h"

#if defined(KORVANE_UI_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace korvane::ui {

void ReadFontConfiguration() {
#if defined(KORVANE_UI_HAVE_FONTCONFIG)
    // Thread-safe, and loads the configuration once; Qt's own FcInit then returns at once.
    FcInit();
#endif
}

}  // namespace korvane::ui
