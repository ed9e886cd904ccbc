/*
 * Holds the single global job record and resets it to empty between runs. Each reset draws a fresh
 * "%rnd%" value and restarts the "%n%" counter at 1.
 */
#include "batch/job.h"

#include "platform/program_folder.h"
#include "platform/random.h"
#include "settings/formats.h"

ConversionJobRecord ConversionJob;

int32_t DrawRandomNumber() {
    return RandomInt(1, 99999);
}

// imageWidth, imageHeight and watermarkFont are also left as they were.
void ResetJob() {
    ConversionJobRecord& j = ConversionJob;
    j.programFolder = ProgramFolder();
    j.commandLineMode = 0;
    j.randomNumber = DrawRandomNumber();
    j.sequenceNumber = 1;
    j.inputFormat.clear();
    j.currentInputPath.clear();
    j.inputArgument.clear();
    j.currentSubfolder.clear();
    j.finalOutputPath.clear();
    j.tempOutputPath.clear();
    j.outputFolder.clear();
    j.conversionType.clear();
    j.sourceBitDepth = 0;
    j.outputBitDepth = 0;
    j.automaticDepth = 0;
    j.omission = Omission::None;
    j.preferencesStartPage = 0;
    j.interfaceRefresh = 0;
    j.fileMap.clear();
    // The list is rebuilt on each reset, so IsInputExtension sees the format settings as they are
    // when the job starts.
    j.inputExtensions = BuildInputExtensionList();
}
