/*
 * Writes bytes to an open file handle, then CR LF if asked. A short write is reported as a plot
 * file failure under "YYPRBU", and the line end is then skipped.
 */
#include "toolkit/output/plot_file_bytes.h"

#include "toolkit/output/plot_output_file.h"

namespace tk {

namespace {

bool writeAll(FileHandle handle, const void* bytes, int count) {
    int written = 0, error = 0;
    // A count of zero writes nothing and counts as success, since written stays 0.
    if (count > 0) Win32FileWriteBytes(handle, bytes, count, count, written, error);
    if (written == count) return true;
    // When the system gave no error number, 6 is recorded.
    PlotFileWriteFailed(error != 0 ? error : 6, "YYPRBU");
    return false;
}

}  // namespace

void YYPRBU(FileHandle handle, const void* bytes, int count, bool addLineEnd) {
    static const char kLineEnd[2] = {13, 10};
    if (writeAll(handle, bytes, count) && addLineEnd) writeAll(handle, kLineEnd, 2);
}

}  // namespace tk
