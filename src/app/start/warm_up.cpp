#include "app/start/warm_up.h"

#include <system_error>

#include "script/json_doc.h"
#include "ui/paint/font_configuration.h"

namespace korvane::app {

WarmUp::WarmUp() {
    try {
        worker_ = std::thread([] {
            script::JsonDoc::PrepareEngines();
            ui::ReadFontConfiguration();
        });
    } catch (const std::system_error&) {
        // No thread: each is done where it is first needed, as without the warm-up.
    }
}

WarmUp::~WarmUp() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

}  // namespace korvane::app
