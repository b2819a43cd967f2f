// File: creating, deleting and removing the file a core file record names,
// and the copy operation it does not perform.
#include <corvane.core.io/File.h>

#include <fcntl.h>
#include <unistd.h>

namespace corvane {
namespace core {
namespace io {

namespace {

// Data files are created readable and writable, never executable; the
// process's file-creation mask still narrows this.
const mode_t CREATE_PERMISSIONS = 0666;

bool32 unlinkName(const IFile* self) {
    return ::unlink(self->name) == 0 ? 1 : 0;
}

} // namespace

bool32 File_create(const IFile* self) {
    int descriptor = ::creat(self->name, CREATE_PERMISSIONS);
    if (descriptor < 0) {
        return 0;
    }
    ::close(descriptor);
    return 1;
}

bool32 File_delete(const IFile* self) {
    return unlinkName(self);
}

bool32 File_remove(const IFile* self) {
    return unlinkName(self);
}

bool32 File_copyTo(const IFile*, const IFile*) {
    return 0;
}

} // namespace io
} // namespace core
} // namespace corvane
