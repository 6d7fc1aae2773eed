// The result-file reader and its replay into the exam tables: any bytes either are
// refused with a fault or put back whole; nothing may crash.

#include "fuzzsupport.h"

#include "grading/resultfile.h"
#include "resultfixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(ResultFile::byteLimit(0, 0))) return 0;  // refused unread by the program
    FuzzSupport::ensureDatabase(ResultFixture::kAllKinds);
    const ResultFile::Parsed parsed = ResultFile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parsed.fault && !ResultFile::checkBank(parsed.blocks)) (void)ResultFile::reopen(parsed.blocks);
    return 0;
}
