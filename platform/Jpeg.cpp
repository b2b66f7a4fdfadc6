#include "Jpeg.h"

#include "Exceptions.h"

#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// Larger pictures would only come from damaged or hostile data.
constexpr JDIMENSION MaxSide = 16384;

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// libjpeg only warns about a truncated or damaged stream and fills the rest
// with grey; a photograph like that must not be shown, so warnings fail too.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnError(info);
}

struct DecodeResult {
    bool Progressive = false;
    int Components = 0;
};

// Keeps no C++ objects of its own between setjmp and the decode, so the jump
// back on an error skips no destructor.
bool Decode(const QByteArray& data, QImage& image, DecodeResult& result, char* message)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.emit_message = OnMessage;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxSide || info.image_height > MaxSide) {
        std::snprintf(message, JMSG_LENGTH_MAX, "picture of %u by %u pixels is too large", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    result.Progressive = jpeg_has_multiple_scans(&info);
    result.Components = info.num_components;
    // Decoded straight into the bitmap's own byte order: no conversion pass.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

TJPEGImage::TJPEGImage(const QByteArray& Data)
{
    char message[JMSG_LENGTH_MAX] = {};
    DecodeResult result;
    QImage image;
    if (Data.isEmpty() || !Decode(Data, image, result, message))
        throw EInvalidGraphic(QStringLiteral("The picture is not a valid JPEG image (%1)")
                                  .arg(Data.isEmpty() ? QStringLiteral("no data") : QString::fromLocal8Bit(message)));
    FImage = image;
    FProgressive = result.Progressive;
    FComponents = result.Components;
}

void TJPEGImage::Draw(QPainter& Painter, const QRect& Target) const { Painter.drawImage(Target, FImage); }

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::unique_ptr<TJPEGImage>(new TJPEGImage());
    copy->FImage = FImage;
    copy->FProgressive = FProgressive;
    copy->FComponents = FComponents;
    copy->SetTransparent(Transparent());
    return copy;
}
