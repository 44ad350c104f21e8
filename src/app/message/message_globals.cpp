/*
 * Defines the message-window globals with their starting values: no result, the question icon, the
 * label mask, a zero filter value and no mask rectangle.
 */
#include "app/message/message_globals.h"

namespace korvane::app {

std::int32_t MessageResult = 0;
MessageIcon MessageIconKind = MessageIcon::Question;
std::string MessageTitle;
std::string MessageText;
WindowControl MessageOwner;
std::unique_ptr<MaskRectangle> MaskRect;
MaskKind MaskMode = MaskKind::Label;
std::int32_t MaskFilterValue = 0;

}  // namespace korvane::app
