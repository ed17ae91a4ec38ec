// Stands in for the driver's preference utility in the Windows tests, where the Linux tests use
// a shell script. Reads "<its own path>.work": the line to note, the log file, and optionally
// "flood" (several megabytes on both output channels first). Then appends the line and the
// number of its arguments to the log.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
void Flood(std::FILE* channel, char c, size_t count)
{
    const std::string block(65536, c);
    for (size_t done = 0; done < count; done += block.size())
        std::fwrite(block.data(), 1, std::min(block.size(), count - done), channel);
    std::fflush(channel);
}
} // namespace

int main(int argc, char**)
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return 3;
    std::ifstream work(std::filesystem::path(std::wstring(self, length) + L".work"));
    std::string line, log, mode;
    if (!std::getline(work, line) || !std::getline(work, log))
        return 4;
    std::getline(work, mode);
    if (mode == "flood") {
        Flood(stdout, 'o', 6000000);
        Flood(stderr, 'e', 6000000);
        Flood(stdout, 'o', 3000000);
    }
    std::ofstream(std::filesystem::u8path(log), std::ios::app | std::ios::binary) << line << ' ' << (argc - 1) << '\n';
    return 0;
}
