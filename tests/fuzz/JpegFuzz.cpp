// Any bytes as a photograph: decoded into a picture no larger than the
// decoder allows, or refused with EInvalidGraphic.

#include "Exceptions.h"
#include "Jpeg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    try {
        const TJPEGImage image(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
        if (image.Width() < 1 || image.Height() < 1 || image.Width() > 16384 || image.Height() > 16384) {
            std::fprintf(stderr, "decoded a picture of %d by %d pixels\n", image.Width(), image.Height());
            std::abort();
        }
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
