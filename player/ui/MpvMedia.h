#pragma once
// The real engine behind a new player window.
#include "player/ui/CPlayer.h"

CPlayer::Media CreateMpvMedia(CPlayer::PostToUi post);
