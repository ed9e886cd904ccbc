// The one symbol the drawing module exports.
#include "platform/drawing_table.h"

// Returns a pointer to one static table built on the first call, so every caller gets the same
// address. The version comes first, and the functions follow in DrawingTable's field order.
extern "C" __attribute__((visibility("default"))) const DrawingTable* RastocDrawingTable() {
    static const DrawingTable table = {
        kDrawingTableVersion,
        CreateCanvas,
        CreateCanvasFromRgba,
        ResizeCanvas,
        ReleaseCanvas,
        CanvasWidth,
        CanvasHeight,
        CanvasPixelAt,
        SetDrawMode,
        FloodFill,
        DrawCanvas,
        FillCanvas,
        FillRectangle,
        FillPathText,
        LoadFont,
        FreeFont,
        DescribeFont,
        MeasurePlainText,
        DrawPlainText,
        MeasureVectorText,
        DrawVectorText,
    };
    return &table;
}
