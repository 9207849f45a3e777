#pragma once
// The window models in one include: forms and the desktop, controls, picture boxes, message boxes.
#include "platform/ui/color.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_lines.h"
#include "platform/ui/picture_box.h"
