#pragma once
// The organizer reports through the message-box seam shared with the
// plug-ins; its real boxes are MessageBoxes.

#include "platform/messages/Reporter.h"
