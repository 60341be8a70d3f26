/*
 * Passes each frame's update on to the queue of cloud answers.
 */
#include "game/Services/Cloud/CloudCallbackPump.h"

#include "game/Services/Cloud/MyCloud.h"

void CloudCallbackPump::Update() { MyCloud::DeliverCallbacks(); }
