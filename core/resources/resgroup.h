// A group of a resource file held open for a scope: opened by its maker and
// closed when it goes, however the scope ends, so that code reading a group
// needs no cleanup of its own on a failure.
#pragma once

#include "core/resources/resfile.h"

class ResourceGroup {
public:
    // None open yet.
    ResourceGroup() = default;
    ResourceGroup(ResourceContext& file, RES_ID id, const char* label) { open(file, id, label); }
    ~ResourceGroup() { close(); }
    ResourceGroup(const ResourceGroup&) = delete;
    ResourceGroup& operator=(const ResourceGroup&) = delete;

    // Closes the group held, then opens another one of a file; a failure to
    // open leaves none open and throws as ResourceContext::openGroup does.
    void open(ResourceContext& file, RES_ID id, const char* label) {
        close();
        group_ = file.openGroup(id, label);
        file_ = &file;
    }
    void close() {
        if (file_)
            file_->closeGroup(group_);
        file_ = nullptr;
        group_ = nullptr;
    }

    // The open group, or null when none is open.
    ResourceContext* get() const { return group_; }
    ResourceContext* operator->() const { return group_; }

private:
    ResourceContext* file_ = nullptr;
    ResourceContext* group_ = nullptr;
};
