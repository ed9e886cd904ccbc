#pragma once
#include "engine/convert_error.h"

// Converts the job's current input file into the PSD at the names the
// output naming gives, and records the sizes, depths and paths in the job;
// true when the final file is complete. On false nothing new is left on
// disk and an existing output is unchanged.
bool ConvertCurrentFile(ConvertError* error = nullptr);
