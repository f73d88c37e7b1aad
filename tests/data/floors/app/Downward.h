#pragma once
#include "sami/Upward.h"
