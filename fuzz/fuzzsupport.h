#pragma once
// What the fuzz targets share: a Qt application object, and a temporary data folder
// with a database built from the schema plus a fixture (the same code the tests use),
// made once per process. Message boxes are answered by the test seam.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// Creates the application object on first use.
void ensureApplication();
// Opens a database with the fixture once per process; later calls do nothing.
void ensureDatabase(const char* fixtureSql);
// The input up to the first NUL byte, and what follows it (empty without one).
QByteArray head(const uint8_t* data, size_t size);
QByteArray tail(const uint8_t* data, size_t size);

}  // namespace FuzzSupport

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
