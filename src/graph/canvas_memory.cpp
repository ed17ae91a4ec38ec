/*
 * Makes image memory, on Linux from an anonymous mapping aligned for huge pages, with a plain
 * QImage where that fails. One static slot keeps a canvas being filled beside the caller:
 * PrepareCanvas starts it, and taking or dropping it empties the slot. The slot's mutex guards
 * size, format and job together.
 */
#include "canvas_memory.h"

#include "run_beside.h"

#include <mutex>

#ifdef Q_OS_LINUX
#include <sys/mman.h>

#include <cstdint>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;

struct Mapping {
    void* Start;
    std::size_t Length;
};

// QImage calls this when the last image sharing the pixels goes. munmap needs the mapping's own
// start and length, as the pixels may begin later.
void Unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->Start, mapping->Length);
    delete mapping;
}
} // namespace

QImage NewCanvas(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage(size, format);
    // Lines 32-bit aligned, as QImage makes its own.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    // One huge page more than needed, so that the block can start on a huge page's boundary.
    const std::size_t length = (bytes + HugePage - 1) / HugePage * HugePage + HugePage;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return QImage(size, format);
    // Rounds up to a multiple of 2 MiB, skipping less than one huge page. For 3 MiB of pixels
    // length is 6 MiB; a start 1 MiB past a boundary skips 1 MiB, and the 4 MiB advised still fit.
    auto* data = reinterpret_cast<uchar*>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) & ~(HugePage - 1));
    madvise(data, length - HugePage, MADV_HUGEPAGE); // only a hint: refused, the pages are ordinary ones
    auto* mapping = new Mapping{start, length};
    QImage canvas(data, size.width(), size.height(), bytesPerLine, format, Unmap, mapping);
    if (canvas.isNull()) { // a refused image never calls its cleanup
        Unmap(mapping);
        return QImage(size, format);
    }
    return canvas;
}
#else
QImage NewCanvas(QSize size, QImage::Format format)
{
    return QImage(size, format);
}
#endif

namespace {
struct Prepared {
    std::mutex Lock;
    QSize Size;
    QImage::Format Format = QImage::Format_Invalid;
    Beside<QImage> Canvas;
};

Prepared& Slot()
{
    static Prepared slot;
    return slot;
}
} // namespace

void PrepareCanvas(QSize size, QImage::Format format, QColor colour)
{
    Prepared& p = Slot();
    const std::lock_guard hold(p.Lock);
    p.Size = size;
    p.Format = format;
    // The captures are copies, so the job reads nothing from the slot and needs no lock.
    p.Canvas = RunBeside([size, format, colour] {
        QImage canvas = NewCanvas(size, format);
        canvas.fill(colour);
        return canvas;
    });
}

QImage TakePreparedCanvas(QSize size, QImage::Format format)
{
    Prepared& p = Slot();
    const std::lock_guard hold(p.Lock);
    if (!p.Canvas.Started() || p.Size != size || p.Format != format)
        return QImage();
    // Emptying the slot makes a second take return a null image. Get runs with the lock still
    // held.
    return std::exchange(p.Canvas, {}).Get();
}

void DropPreparedCanvas()
{
    Prepared& p = Slot();
    // Declared outside the locked block, so that what it holds is destroyed after the mutex is
    // released.
    Beside<QImage> dropped;
    {
        const std::lock_guard hold(p.Lock);
        dropped = std::exchange(p.Canvas, {});
    }
}
