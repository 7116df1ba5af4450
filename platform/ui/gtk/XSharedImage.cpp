/*
 * Keeps one MIT-SHM segment, matching the window's size, depth and display, attached to the X
 * server, through which frames are put with XShmPutImage. Fit reuses the segment on an exact
 * match, else drops it and builds a new one through Attach; any failure marks the object
 * unavailable for good. Segment owns the attachment, the XImage header and the mapping, and is
 * held by shared_ptr, so a cairo surface from Surface can keep the memory alive after Fit replaces
 * it. Put copies another image's pixels into the segment first, or sends straight from it when the
 * pixels already lie there.
 */
#include "platform/ui/gtk/XSharedImage.h"

#include "platform/core/Log.h"
#include "platform/ui/RectMath.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <gdk/gdkx.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Platform::Ui {

// Stores 1 in a 32-bit word and reads its first byte: 1 on a little-endian machine (LSBFirst), 0
// on a big-endian one.
int XSharedImage::NativeByteOrder()
{
    const uint32_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

struct XSharedImage::Segment {
    Segment() = default;
    ~Segment()
    {
        // Teardown runs in order: detach and wait for the server, free the XImage header without
        // its data, then unmap.
        if (attached) {
            XShmDetach(display, &info);
            // The server must be done with the memory before it goes.
            XSync(display, False);
        }
        if (image) {
            // The data is the shared mapping, not heap memory, so it is unhooked before
            // XDestroyImage, which would otherwise free it.
            image->data = nullptr;
            XDestroyImage(image);
        }
        // Set only after shmat succeeded; the segment was already marked for removal in Attach, so
        // once the server has also let go, unmapping lets the kernel free it.
        if (info.shmaddr)
            shmdt(info.shmaddr);
    }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    Display* display = nullptr;
    XShmSegmentInfo info {};
    XImage* image = nullptr;
    bool attached = false;
    int depth = 0;
    // A cairo image lives in the memory.
    bool lent = false;
};

XSharedImage::XSharedImage() = default;

XSharedImage::~XSharedImage() = default;

bool XSharedImage::Fit(GdkWindow* window, int depth, int width, int height)
{
    if (m_unavailable)
        return false;
    // Reuses the segment only when size, depth and display all match; a resize from 800×600 to
    // 801×600 builds a new segment.
    if (m_segment && m_segment->image && m_segment->image->width == width && m_segment->image->height == height
        && m_segment->depth == depth && m_segment->display == GDK_WINDOW_XDISPLAY(window))
        return true;
    // Dropped before Attach so that the old memory can go first, unless a surface still holds it.
    m_segment.reset();
    if (Attach(window, depth, width, height))
        return true;
    m_segment.reset();
    // Every later Fit returns false at once, without asking the server again.
    m_unavailable = true;
    return false;
}

cairo_surface_t* XSharedImage::Surface()
{
    if (!m_segment || !m_segment->image)
        return nullptr;
    XImage* image = m_segment->image;
    // The surface lies over the server's bytes, so cairo's row length must equal the image's:
    // width 100 needs 400 bytes a row in both.
    if (image->bytes_per_line != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image->width))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->data),
        CAIRO_FORMAT_ARGB32, image->width, image->height, image->bytes_per_line);
    static cairo_user_data_key_t keeperKey;
    // The surface owns its own shared_ptr to the segment, deleted by release when cairo destroys
    // the surface, so the memory outlives a Fit that replaces m_segment.
    auto* keeper = new std::shared_ptr<Segment>(m_segment);
    const auto release = [](void* data) { delete static_cast<std::shared_ptr<Segment>*>(data); };
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS
        || cairo_surface_set_user_data(surface, &keeperKey, keeper, release) != CAIRO_STATUS_SUCCESS) {
        // The user data was not attached, so release will never run and the keeper is deleted
        // here.
        delete keeper;
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // From now on Put refuses other images' pixels, which would overwrite this surface's.
    m_segment->lent = true;
    return surface;
}

bool XSharedImage::Attach(GdkWindow* window, int depth, int width, int height)
{
    Display* display = GDK_WINDOW_XDISPLAY(window);
    if (!XShmQueryExtension(display)) {
        Log(LogLevel::Info, "ui", "the X server does not share memory (no MIT-SHM): frames travel through the socket");
        return false;
    }
    m_segment = std::make_shared<Segment>();
    Segment& segment = *m_segment;
    segment.display = display;
    segment.depth = depth;
    Visual* visual = gdk_x11_visual_get_xvisual(gdk_window_get_visual(window));
    // A null data pointer asks only for the header and row layout; the memory is attached below.
    segment.image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment.info, width, height);
    // The image must take cairo's pixels as they are: 32-bit words in this machine's order.
    if (!segment.image || segment.image->bits_per_pixel != 32 || segment.image->byte_order != NativeByteOrder()) {
        Log(LogLevel::Info, "ui", "the X server's shared images do not take the window's pixels as they are");
        return false;
    }
    // Uses the server's row length, which may be padded past width × 4 bytes.
    const size_t bytes = static_cast<size_t>(segment.image->bytes_per_line) * height;
    // Only this user may reach the pixels.
    segment.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.info.shmid < 0) {
        Log(LogLevel::Info, "ui", "no shared memory for the window's pixels (%s): frames travel through the socket",
            std::strerror(errno));
        return false;
    }
    void* memory = shmat(segment.info.shmid, nullptr, 0);
    // shmat reports failure with (void*)-1, not null; the segment is removed at once because
    // nothing maps it.
    if (memory == reinterpret_cast<void*>(-1)) {
        Log(LogLevel::Info, "ui", "shared memory cannot be mapped (%s)", std::strerror(errno));
        shmctl(segment.info.shmid, IPC_RMID, nullptr);
        return false;
    }
    segment.info.shmaddr = static_cast<char*>(memory);
    segment.image->data = segment.info.shmaddr;
    segment.info.readOnly = True;
    // A server on another machine refuses the segment with an error, which the trap
    // catches; the round trip also makes sure the server holds the segment before it is
    // marked for removal, after which it goes when both sides let go of it.
    GdkDisplay* gdkDisplay = gdk_window_get_display(window);
    gdk_x11_display_error_trap_push(gdkDisplay);
    segment.attached = XShmAttach(display, &segment.info);
    // A refusal arrives later as an error event, not in XShmAttach's result; XSync waits for it so
    // the trap sees it.
    XSync(display, False);
    const bool refused = gdk_x11_display_error_trap_pop(gdkDisplay) != 0;
    shmctl(segment.info.shmid, IPC_RMID, nullptr);
    if (!segment.attached || refused) {
        // Cleared so that the destructor does not detach a segment the server never took.
        segment.attached = false;
        Log(LogLevel::Info, "ui", "the X server cannot attach shared memory (a remote display?): frames travel through the socket");
        return false;
    }
    return true;
}

bool XSharedImage::Put(unsigned long drawable, GC gc, const unsigned char* pixels, int stride, std::span<const RECT> parts)
{
    if (!m_segment || !m_segment->image)
        return false;
    XImage* image = m_segment->image;
    // True for the memory handed out by Surface at the same stride: nothing needs copying.
    const bool inPlace = pixels == reinterpret_cast<const unsigned char*>(image->data) && stride == image->bytes_per_line;
    if (!inPlace && m_segment->lent)
        return false;
    const RECT whole { 0, 0, image->width, image->height };
    for (const RECT& part : parts) {
        const RECT inside = Intersect(part, whole);
        if (IsEmpty(inside))
            continue;
        const size_t rowBytes = static_cast<size_t>(Width(inside)) * 4;
        for (int y = inside.top; y < inside.bottom && !inPlace; ++y)
            std::memcpy(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line + inside.left * 4,
                pixels + static_cast<ptrdiff_t>(y) * stride + inside.left * 4, rowBytes);
        // Source and destination share the part's coordinates; False asks for no completion event.
        XShmPutImage(m_segment->display, drawable, gc, image, inside.left, inside.top, inside.left, inside.top,
            Width(inside), Height(inside), False);
    }
    return true;
}

} // namespace Platform::Ui
