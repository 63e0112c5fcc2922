/*
 * Registers the lamp behaviour, whose only state is the lampOn flag.
 */
#include "machines/Lamp.h"

STICKBOX_BEHAVIOUR(Lamp);
