/*
 * Only registers the marker, which has no code to run.
 */
#include "weapons/spricAndWeapons.h"

STICKBOX_BEHAVIOUR(spricAndWeapons);
