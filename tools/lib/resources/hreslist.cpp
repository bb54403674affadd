/*
 * Prints the groups and entries of a resource file as the engine's ResourceFile reads them.
 * listResourceFile opens the file and passes its top entries one by one to listGroup, which opens
 * the group and prints what it holds. A group that cannot be opened is reported and skipped, while
 * a file that cannot be opened gives false.
 */
#include "tools/lib/resources/hreslist.h"

#include <memory>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "tools/lib/resources/residtext.h"

namespace {

void listGroup(ResourceFile& file, const ResourceEntry& group, std::ostream& out,
               std::ostream& errors) {
    out << "group " << formatResId(group.id) << " offset " << group.offset << " size " << group.size
        << "\n";
    // Freed when the function returns, so the group is gone before the caller closes the file.
    std::unique_ptr<ResourceContext> context;
    try {
        context.reset(file.openGroup(group.id, "lister"));
    } catch (const EngineError&) {
        // The reader has written its own message.
        errors << "group " << formatResId(group.id) << " cannot be read\n";
        // Only this group is given up: the caller goes on with the next one and can still return
        // true.
        return;
    }
    for (int16_t i = 0; i < context->entryCount(); ++i) {
        const ResourceEntry resource = context->entry(i);
        out << "  " << formatResId(resource.id) << " offset " << resource.offset << " size "
            << resource.size;
        // For an external resource the offset leads to its name record, not to its data.
        if (resource.external)
            out << " external " << file.externalName(resource.offset);
        out << "\n";
    }
}

}  // namespace

bool listResourceFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    try {
        ResourceFile file(path.c_str(), nullptr, "lister");
        if (!file.valid()) {
            errors << path << ": not a resource file\n";
            return false;
        }
        out << path << ": " << file.entryCount()
            << (file.entryCount() == 1 ? " group\n" : " groups\n");
        for (int16_t g = 0; g < file.entryCount(); ++g)
            listGroup(file, file.entry(g), out, errors);
        file.close();
        return true;
    } catch (const GameError& error) {
        errors << path << ": " << error.detail << ": " << error.text;
        return false;
    }
}
