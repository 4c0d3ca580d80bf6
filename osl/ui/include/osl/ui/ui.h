// The whole window system in one include.
#pragma once

#include "osl/ui/clipboard.h"
#include "osl/ui/dialog.h"
#include "osl/ui/ime.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/msgbox.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/sound.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
