#pragma once

// Conversion from the window: the field checks and the progress window.
// Not built yet: Convert does nothing until the conversion work comes.
void StartWindowConversion();
