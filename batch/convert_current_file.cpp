/*
 * Connects the global job record to the image pipeline. It copies the job's current input, type,
 * depth and watermark font into a request. It gives the pipeline naming callbacks that write the
 * image's size and depth into the job before building names from it. After the call it copies the
 * pipeline's results back into the job.
 */
#include "batch/convert_current_file.h"

#include "batch/job.h"
#include "batch/output_naming.h"
#include "batch/worker.h"
#include "engine/pipeline.h"

bool ConvertCurrentFile(ConvertError* error) {
    ConversionJobRecord& job = ConversionJob;
    // The names read the job, so each callback first puts the image's facts there.
    ConversionNaming naming;
    // Width and height go into the job first, so "%width%" and "%height%" in the watermark text
    // expand with this image's size.
    naming.watermarkText = [&job](int width, int height) {
        job.imageWidth = width;
        job.imageHeight = height;
        return ExpandWatermarkText();
    };
    // The depth is stored too, because "%bpp%" reads outputBitDepth. For a mask "../x.%ext%" the
    // remainder "../x.psd" has a ".." component, so the name is refused.
    naming.finalPath = [&job](int width, int height, int32_t bitDepth, QString* path) {
        job.imageWidth = width;
        job.imageHeight = height;
        job.outputBitDepth = bitDepth;
        *path = BuildOutputPath();
        // The expanded mask must keep the name inside the output folder.
        if (!path->startsWith(job.outputFolder) || !NameStaysInFolder(path->mid(job.outputFolder.size())))
            return ConvertError::LeavesFolder;
        return ConvertError::None;
    };
    naming.tempPath = [] { return BuildTempPath(); };

    ConversionRequest request;
    request.inputPath = job.currentInputPath;
    request.conversionType = job.conversionType;
    request.outputBitDepth = job.outputBitDepth;
    request.automaticDepth = job.automaticDepth != 0;
    request.watermarkFont = job.watermarkFont;
    request.naming = &naming;
    // The worker's pause and stop reach the pipeline at its safe points.
    request.keepGoing = WorkerSafePoint;

    ConversionResult result;
    const ConvertError outcome = ConvertImageFile(request, &result);
    // Source depth and omission are copied every time. Size, output depth and paths are copied
    // only when the pipeline filled them in. A zero width, a zero depth or an empty path keeps the
    // job's earlier value.
    job.sourceBitDepth = result.sourceBitDepth;
    job.omission = result.omission;
    if (result.imageWidth > 0) {
        job.imageWidth = result.imageWidth;
        job.imageHeight = result.imageHeight;
    }
    if (result.outputBitDepth != 0) job.outputBitDepth = result.outputBitDepth;
    // The temporary path is taken only together with a final path, so the two stay a matching
    // pair.
    if (!result.finalOutputPath.isEmpty()) {
        job.finalOutputPath = result.finalOutputPath;
        job.tempOutputPath = result.tempOutputPath;
    }
    // The error pointer is optional; the return value alone tells success.
    if (error) *error = outcome;
    return outcome == ConvertError::None;
}
