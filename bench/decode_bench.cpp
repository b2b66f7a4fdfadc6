// Decoding the card photograph with TJPEGImage against the cheapest decode
// libjpeg can do of the same bytes. The last lines print how far each variant
// is from that floor.

#include "Jpeg.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray& CardBytes()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(CARD_JPEG_PATH));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", CARD_JPEG_PATH);
            std::exit(1);
        }
        return file.readAll();
    }();
    return bytes;
}

// The stock error handler exits the process; the bytes are known to be good,
// and anything more would be cost the floor does not have.
template <class RowFor>
void Decode(const QByteArray& bytes, J_COLOR_SPACE space, RowFor rowFor)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = space;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rowFor(info);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

QSize CardSize()
{
    static const QSize size = TJPEGImage(CardBytes()).Image().size();
    return size;
}

void TJPEGImageDecode(benchmark::State& state)
{
    const QByteArray& bytes = CardBytes();
    for (auto _ : state) {
        TJPEGImage image(bytes);
        benchmark::DoNotOptimize(image.Image().constBits());
    }
}

// Bytes per pixel 3 (RGB) or 4 (BGRA), into a buffer allocated once.
void LibjpegPreallocated(benchmark::State& state, J_COLOR_SPACE space, int bytesPerPixel)
{
    const QByteArray& bytes = CardBytes();
    const QSize size = CardSize();
    const size_t stride = size_t(size.width()) * bytesPerPixel;
    std::vector<unsigned char> buffer(stride * size.height());
    for (auto _ : state) {
        Decode(bytes, space, [&](const jpeg_decompress_struct& info) { return &buffer[info.output_scanline * stride]; });
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

void LibjpegFloor(benchmark::State& state) { LibjpegPreallocated(state, JCS_RGB, 3); }
void LibjpegBgraPreallocated(benchmark::State& state) { LibjpegPreallocated(state, JCS_EXT_BGRA, 4); }

// A fresh QImage per decode, as TJPEGImage makes, to price the allocation.
void LibjpegIntoNewQImage(benchmark::State& state, J_COLOR_SPACE space, QImage::Format format)
{
    const QByteArray& bytes = CardBytes();
    const QSize size = CardSize();
    for (auto _ : state) {
        QImage image(size, format);
        Decode(bytes, space, [&](const jpeg_decompress_struct& info) { return image.scanLine(int(info.output_scanline)); });
        benchmark::DoNotOptimize(image.constBits());
    }
}

void LibjpegBgraNewQImage(benchmark::State& state) { LibjpegIntoNewQImage(state, JCS_EXT_BGRA, QImage::Format_RGB32); }
void LibjpegRgbNewQImage(benchmark::State& state) { LibjpegIntoNewQImage(state, JCS_RGB, QImage::Format_RGB888); }

constexpr const char* Floor = "LibjpegFloor";

// Keeps the fastest and the median CPU time of each benchmark's repetitions.
// The decodes are single-threaded, and CPU time leaves out the time the
// process waits for a core on a busy machine; the fastest repetition is the
// one least disturbed, so the ratio is taken from it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double Min = 0, Median = 0;
    };

    // Colour only on a terminal: run.sh keeps the output in a file.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            if (run.aggregate_name == "min")
                Results[run.run_name.function_name].Min = run.GetAdjustedCPUTime();
            else if (run.aggregate_name == "median")
                Results[run.run_name.function_name].Median = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Times> Results;
};

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

} // namespace

BENCHMARK(TJPEGImageDecode)->ComputeStatistics("min", Fastest);
BENCHMARK(LibjpegFloor)->ComputeStatistics("min", Fastest);
BENCHMARK(LibjpegBgraPreallocated)->ComputeStatistics("min", Fastest);
BENCHMARK(LibjpegBgraNewQImage)->ComputeStatistics("min", Fastest);
BENCHMARK(LibjpegRgbNewQImage)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    // Repetitions in random order: a slow spell of the machine must not fall
    // on one variant only and move its ratio.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=10", aggregatesOnly = "--benchmark_report_aggregates_only=true",
                interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregatesOnly.data(), interleave.data()});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto floor = reporter.Results.find(Floor);
    if (floor == reporter.Results.end())
        return 0;
    const RatioReporter::Times base = floor->second;
    std::printf("\nCPU time per decode, fastest and median of the repetitions, against %s:\n", Floor);
    for (const auto& [name, times] : reporter.Results)
        std::printf("  %-24s min %8.1f us  ratio %.3f   median %8.1f us  ratio %.3f\n", name.c_str(),
                    times.Min / 1000.0, times.Min / base.Min, times.Median / 1000.0, times.Median / base.Median);
    if (const auto ours = reporter.Results.find("TJPEGImageDecode"); ours != reporter.Results.end())
        std::printf("DECODE RATIO TJPEGImage/libjpeg floor: %.3f (fastest; medians %.3f; goal <= 1.05)\n",
                    ours->second.Min / base.Min, ours->second.Median / base.Median);
    return 0;
}
