// Start-up and term of the script program, and its globals across games:
// reset from "__DA" for a new game, saved and loaded as the chunk SDTA.
#include "script/scriptstate.h"
#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/resources/resources.h"
#include "script/interp/decoded.h"
#include "script/interp/interp.h"
#include "script/scriptres.h"
#include "script/threads.h"

namespace {

constexpr RES_ID kDataId = MAKE_ID('_', '_', 'D', 'A');
constexpr RES_ID kExportId = MAKE_ID('_', 'E', 'X', 'P');
constexpr uint32_t kSdtaId = MAKE_ID('S', 'D', 'T', 'A');

}  // namespace

int32_t initScripts() {
    lastScriptStop = {};
    scriptGroup = scriptResFile->openGroup(MAKE_ID('V', 'A', 'S', 'K'), "script resources");
    if (scriptGroup == nullptr) {
        throw EngineError("Unable to open script resource file!\n");
    }
    dataSegment = scriptGroup->load(kDataId, "vask data segment", false, true);
    if (dataSegment == nullptr) {
        throw EngineError("Unable to load the VASK data segment");
    }
    dataSegmentSize = static_cast<uint32_t>(RMemPtrSize(*dataSegment));
    exportSegment = scriptGroup->load(kExportId, "vask export segmant", false, true);
    VERIFY_TEXT(exportSegment != nullptr, "exportSegment != NULL");
    exportCount = static_cast<uint32_t>(scriptGroup->size(kExportId)) / 4 + 1;
    initThreadList();
    return 1;
}

void termScripts() {
    if (scriptGroup == nullptr) {
        return;
    }
    // Threads hold locks on code segments of the group.
    cleanupThreads();
    if (exportSegment != nullptr) {
        RMemUnlockHandle(exportSegment);
        scriptGroup->release(exportSegment);
    }
    if (dataSegment != nullptr) {
        RMemUnlockHandle(dataSegment);
        scriptGroup->release(dataSegment);
    }
    exportSegment = nullptr;
    dataSegment = nullptr;
    dataSegmentSize = 0;
    exportCount = 0;
    scriptResFile->closeGroup(scriptGroup);
    scriptGroup = nullptr;
    forgetDecodedCode();
}

void reloadScriptData() {
    if (!scriptGroup->seek(kDataId) ||
        !scriptGroup->read(*dataSegment, static_cast<int32_t>(dataSegmentSize))) {
        throw EngineError("Unable to load the VASK data segment");
    }
    scriptGroup->finishRead();
}

void saveScriptData(SaveGameWriter& writer) {
    writer.putChunk(kSdtaId, *dataSegment, dataSegmentSize);
}

// A chunk of another size would leave globals of the previous game or lose
// some of the saved ones: it is refused, and so is any chunk while no program
// is loaded.
void loadScriptData(SaveGameReader& saveGame) {
    if (dataSegment == nullptr || saveGame.getChunkSize() != dataSegmentSize ||
        saveGame.read(*dataSegment, dataSegmentSize) != dataSegmentSize) {
        throw SaveGameReadError("Error reading save game data");
    }
}
