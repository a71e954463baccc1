#pragma once
#include "data/ContentProblemTarnwick.h"

// Level files report through the one content problem type (path, field, reason).
using LevelProblemTarnwick = ContentProblemTarnwick;
