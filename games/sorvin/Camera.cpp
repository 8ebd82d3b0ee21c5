#include "Player.h"
#include "StageMap.h"

void FollowCamera() { SetCamera(Camera.x + (ThePlayer.x - Camera.x) / 8, Camera.y + (ThePlayer.y - Camera.y) / 8); }
