#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

namespace korvane::app {

// The icon a message shows, by its kind.
enum class MessageIcon : std::int32_t { Question = 0, Information, Success, Warning, Error };

// What veils the owner window while a message is open: a plain mask label, or the filter
// with its effect value.
enum class MaskKind : std::int32_t { Label = 0, Filter };

// A window together with one of its controls.
struct WindowControl {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};

// Left, top, width, height.
struct MaskRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What ShowMessage hands to the message window it opens, and what the window answers.
extern std::int32_t MessageResult;
extern MessageIcon MessageIconKind;
extern std::string MessageTitle;
extern std::string MessageText;
extern WindowControl MessageOwner;
extern std::unique_ptr<MaskRectangle> MaskRect;
extern MaskKind MaskMode;
extern std::int32_t MaskFilterValue;

}  // namespace korvane::app
