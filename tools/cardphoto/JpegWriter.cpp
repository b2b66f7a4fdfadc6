/*
 * Packs an image's pixels into a plain RGB array, has libjpeg compress that array into memory, and
 * writes the result to a file. Encoding finishes before the file is opened, so a libjpeg error
 * leaves whatever was at the path as it was. A failure travels as text: the libjpeg handler
 * formats it, compress copies it to the caller's buffer, and the caller receives it as a string.
 */
#include "JpegWriter.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

struct ErrorManager
{
    // Must stay the first member: cinfo->err points here, and onError casts that pointer back to
    // the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // libjpeg does not expect error_exit to return, so control goes back to the setjmp in
    // compress.
    std::longjmp(err->escape, 1);
}

// Kept free of C++ objects with destructors, since libjpeg errors longjmp out of it.
bool compress(const unsigned char *rgb, int width, int height, int quality, unsigned char **out,
              unsigned long *outSize, char *error)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    if (setjmp(err.escape)) {
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // With *out null on entry, libjpeg allocates the buffer itself with malloc, and the caller
    // releases it with free.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    // Half-resolution chroma: colour edges on a board are soft anyway, and
    // it keeps the picture small.
    cinfo.comp_info[0].h_samp_factor = 2;
    // Only luma is raised to 2x2; chroma keeps the 1x1 that jpeg_set_defaults gave it, so this has
    // to come after that call.
    cinfo.comp_info[0].v_samp_factor = 2;
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(rgb + std::size_t(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QString writeProgressiveJpeg(const QImage &image, const QString &path, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // QImage pads each scan line to a multiple of four bytes, while compress steps by exactly
    // width * 3: a row 5 pixels wide holds 15 bytes but occupies 16.
    std::vector<unsigned char> packed(std::size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rgb.width() * 3, packed.data() + std::size_t(y) * rgb.width() * 3);

    unsigned char *encoded = nullptr;
    unsigned long size = 0;
    char error[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(packed.data(), rgb.width(), rgb.height(), quality, &encoded, &size, error);
    if (!ok) {
        std::free(encoded);
        return QString::fromLocal8Bit(error);
    }
    QFile file(path);
    QString problem;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        problem = file.errorString();
    else if (file.write(reinterpret_cast<const char *>(encoded), qint64(size)) != qint64(size))
        problem = file.errorString();
    std::free(encoded);
    return problem;
}
