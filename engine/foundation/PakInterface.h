#pragma once

// The engine's file layer: every engine read goes through these functions,
// which answer from the added archives first and fall back to the disk.
// (The archive classes are declared below the wrappers.)

#include <cstddef>
#include <string>

namespace Kivo {

struct PakFileHandle;

PakFileHandle* PakFileOpen(const std::string& fileName, const char* mode);
int PakFileClose(PakFileHandle* handle);
// origin: 0 set, 1 current, 2 end
int PakFileSeek(PakFileHandle* handle, long offset, int origin);
int PakFileTell(PakFileHandle* handle);
size_t PakFileRead(void* buffer, int elementSize, int count, PakFileHandle* handle);
int PakFileGetc(PakFileHandle* handle);
int PakFileUngetc(int byte, PakFileHandle* handle);
int PakFileEof(PakFileHandle* handle);

} // namespace Kivo
