#pragma once
#include "app/Document.h"
#include "platform/Codec.h"
