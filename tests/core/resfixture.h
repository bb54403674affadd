// Resource files for the tests: written with the tools' writer into a fresh
// folder, read back through a small main heap, engine messages held so a
// test can read them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/resources/resfile.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

inline std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string textOf(const void* data, size_t size) {
    return {static_cast<const char*>(data), size};
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    void TearDown() override {
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
        resetMessageOutputs();
        setLibraryErrorNumber(0);
    }

    // Writes the file in the test's folder and opens it; externals are
    // looked for in the folder too.
    std::unique_ptr<ResourceFile> open(const HresWriter& writer,
                                       const std::string& name = "T.HRS") {
        writer.write(name);
        return std::make_unique<ResourceFile>(name.c_str(), ".\\", "test tables");
    }
    std::unique_ptr<ResourceFile> openBytes(const std::vector<uint8_t>& bytes) {
        dir.write("B.HRS", std::string(bytes.begin(), bytes.end()));
        return std::make_unique<ResourceFile>("B.HRS", ".\\", "test tables");
    }
    static std::string engineMessage() { return MessageBufferText(); }

    ScopedTempDir dir;
    ToolHeap heap{1u << 20};
};

// A context closed by closeGroup when it goes.
struct GroupCloser {
    void operator()(ResourceContext* context) const { context->parent()->closeGroup(context); }
};
using Group = std::unique_ptr<ResourceContext, GroupCloser>;

inline Group openGroup(ResourceContext& file, RES_ID id) {
    return Group(file.openGroup(id, "test group"));
}
