// stylarix-genprefs [MEGABYTES] [TABLETS] [OTHER-SETTINGS]: a synthetic preference file on stdout.
#include "prefs_generator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 5.0;
    GeneratedShape shape;
    if (argc > 2)
        shape.Tablets = std::atoi(argv[2]);
    if (argc > 3)
        shape.OtherSettings = std::atoi(argv[3]);
    // Text that is no number reads as 0, so a word in place of the size or the tablets ends here,
    // while as the third argument it means no other settings.
    if (megabytes <= 0 || shape.Tablets < 1 || shape.OtherSettings < 0) {
        std::fprintf(stderr, "usage: stylarix-genprefs [MEGABYTES] [TABLETS] [OTHER-SETTINGS]\n");
        return 2;
    }
    // A megabyte is 1,000,000 bytes here.
    const std::string file = GeneratePreferenceFile(ShapeForSize(size_t(megabytes * 1e6), shape));
    return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
