#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// An image as Pillow reads it: size and RGB pixels, row by row. Reading
// through Pillow checks our files against an independent decoder.
struct PillowImage {
    int width = 0;
    int height = 0;
    std::vector<int> rgb; // r, g, b for each pixel read

    static constexpr const char* kPython = "/usr/bin/python3";

    static bool Available() { return access(kPython, X_OK) == 0; }

    // Reads the pixels at `points` (x, y), or every pixel when none are
    // given; empty (width 0) when Pillow cannot read the file.
    static PillowImage Read(const std::string& path,
                            const std::vector<std::pair<int, int>>& points = {}) {
        std::string where;
        for (const auto& [x, y] : points)
            where += " " + std::to_string(x) + " " + std::to_string(y);
        std::string command =
            std::string(kPython) +
            " -c \"import sys; from PIL import Image; "
            "im = Image.open(sys.argv[1]).convert('RGB'); "
            "a = [int(v) for v in sys.argv[2:]]; "
            "ps = [im.getpixel((a[i], a[i + 1])) for i in range(0, len(a), 2)] if a "
            "else im.getdata(); "
            "print(im.width, im.height); "
            "print(' '.join('%d %d %d' % p for p in ps))\" '" +
            path + "'" + where + " 2>/dev/null";
        PillowImage image;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return image;
        std::string text;
        char buffer[65536];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        if (pclose(pipe) != 0)
            return PillowImage{};
        std::istringstream in(text);
        in >> image.width >> image.height;
        image.rgb.reserve(size_t(image.width) * size_t(image.height) * 3);
        for (int value; in >> value;)
            image.rgb.push_back(value);
        return image;
    }
};
