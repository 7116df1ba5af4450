// driver-tour: shows each page of a running VantorDriver and saves a screenshot of it.
// It starts the program with the given arguments and a widget report, clicks the page
// tabs through XTest on the current X display, and prints the path of each picture.
// Usage: driver-tour OUTPUT_FOLDER [VantorDriver arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The current environment, copied into the child's environment below.
extern char** environ;

namespace {

// Page n is reached through the tab control with id kFirstTab + n - 1, so pages 1 to 5 use ids 43
// to 47.
constexpr int kPages = 5;
constexpr unsigned kFirstTab = 43;
constexpr unsigned kModelLabel = 41;

// One parsed report: the window's screen rect, whether it is visible, its current page, and each
// control's rect and title keyed by control id.
struct Shown {
    int left = 0, top = 0, right = 0, bottom = 0, page = 0;
    bool visible = false;
    std::map<unsigned, std::vector<int>> rects;
    std::map<unsigned, std::string> titles;
};

// Deletes the old report and sends SIGUSR2 so that the program writes a new one, then waits up to
// 60 times 50 ms, that is three seconds; nullopt if no readable file appears.
std::optional<Shown> Ask(pid_t pid, const std::string& report)
{
    std::filesystem::remove(report);
    ::kill(pid, SIGUSR2);
    for (int tries = 0; tries < 60 && !std::filesystem::exists(report); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(report);
    if (!file)
        return std::nullopt;
    Shown shown;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            f.push_back(field);
        // Window line: field 1 is the visibility flag, fields 3 to 6 the rect and field 7 the
        // page; field 2 is not read.
        if (f.size() >= 8 && f[0] == "window") {
            shown.visible = f[1] == "1";
            shown.left = std::stoi(f[3]), shown.top = std::stoi(f[4]);
            shown.right = std::stoi(f[5]), shown.bottom = std::stoi(f[6]), shown.page = std::stoi(f[7]);
        } else if (f.size() >= 9 && f[0] == "control") {
            const unsigned id = static_cast<unsigned>(std::stoul(f[1]));
            // Control line: fields 5 to 8 hold the rect; the title in field 9 is optional and
            // empty when absent.
            shown.rects[id] = { std::stoi(f[5]), std::stoi(f[6]), std::stoi(f[7]), std::stoi(f[8]) };
            shown.titles[id] = f.size() > 9 ? f[9] : std::string();
        }
    }
    return shown;
}

// Grabs the window's area from the root window and writes it out as a PNG; false when the grab or
// the write fails.
bool Save(Display* display, const Shown& shown, const std::string& path)
{
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    XImage* image = XGetImage(display, DefaultRootWindow(display), shown.left, shown.top, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // The stride is given in bytes, so it is divided by 4 to index 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * stride + x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    // Tells cairo that the pixel data was written directly before the surface is encoded.
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    XDestroyImage(image);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: driver-tour OUTPUT_FOLDER [VantorDriver arguments...]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "driver-tour: no X display\n");
        return 1;
    }
    // The program is expected in the same folder as this tool.
    const std::string program = (std::filesystem::path(argv[0]).parent_path() / "VantorDriver").string();
    const std::string report = folder + "/widgets.txt";
    std::vector<std::string> command { program };
    // Every argument after the output folder is passed to the program unchanged.
    command.insert(command.end(), argv + 2, argv + argc);
    std::vector<char*> args;
    for (std::string& word : command)
        args.push_back(word.data());
    args.push_back(nullptr);
    // The report variable comes before the inherited environment.
    std::vector<std::string> variables { "VANTOR_WIDGET_REPORT=" + report };
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // A stale report is removed so that the wait below sees only the new program's report.
    std::filesystem::remove(report);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), envp.data()) != 0) {
        std::fprintf(stderr, "driver-tour: cannot start %s\n", program.c_str());
        return 1;
    }
    // The program writes its first report unasked once its window runs.
    for (int tries = 0; tries < 600 && !std::filesystem::exists(report); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = 1;
    std::optional<Shown> shown;
    // Polls for up to about ten seconds until the window is visible and the model label has a
    // title.
    for (int tries = 0; tries < 100; ++tries) {
        shown = Ask(pid, report);
        if (shown && shown->visible && !shown->titles[kModelLabel].empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int page = 1; shown && page <= kPages; ++page) {
        // operator[] yields an empty vector for a tab missing from the report, which the size
        // check then skips.
        const std::vector<int>& tab = shown->rects[kFirstTab + page - 1];
        if (tab.size() == 4) {
            // Clicks the tab's centre in screen coordinates; for example a tab at (10,0)-(90,30)
            // in a window whose left edge is 100 gives x = 100 + 50 = 150.
            XTestFakeMotionEvent(display, -1, shown->left + (tab[0] + tab[2]) / 2, shown->top + (tab[1] + tab[3]) / 2, 0);
            XTestFakeButtonEvent(display, 1, True, 0);
            XTestFakeButtonEvent(display, 1, False, 0);
            XFlush(display);
        }
        // Polls every 100 ms, for at most five seconds, until the report names the page that was
        // clicked.
        for (int tries = 0; tries < 50 && shown && shown->page != page; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shown = Ask(pid, report);
        }
        if (!shown || shown->page != page)
            break;
        // Gives the page a moment to finish painting before the capture.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string path = folder + "/page" + std::to_string(page) + ".png";
        if (!Save(display, *shown, path))
            break;
        std::printf("%s\n", path.c_str());
        // The result becomes 0 only once the last page has been saved; any earlier break leaves 1.
        status = page == kPages ? 0 : 1;
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
