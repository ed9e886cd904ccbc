#pragma once

// The built-in pictures, drawn when the program is built and compiled into
// it as PNG bytes. The set is "Icons" (every icon key at 16 pixels, the
// tool-bar keys at each tool-bar size as well), "Buttons" (64 pixels) or
// "Banner" (the About banner, whose size is 0 here).
struct BuiltInPicture {
    const char* set;
    const char* key;
    int size;
    const unsigned char* png;
    int length;
};
extern const BuiltInPicture BuiltInPictures[];
extern const int BuiltInPictureCount;
