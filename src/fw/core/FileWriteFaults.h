// For tests: a step of every file write after this fails as the system would fail it.
#pragma once

namespace fw {

enum class FileWriteStep { Create, Write, Sync, Close, Replace };

// Makes step fail with errorNumber (an errno value, such as ENOSPC) in every write from now on;
// an errorNumber of 0 ends it. The real failures (a full disk, a file size limit) reach the same
// checks; this reaches those no test machine can make on demand (a failing sync or close).
void InjectFileWriteFault(FileWriteStep step, int errorNumber);

} // namespace fw
