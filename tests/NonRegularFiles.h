#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// Paths in `folder` that name something other than a regular file, each with
// the extension a loader chooses its reader by: a named pipe nobody writes
// to (reading it would wait forever), a directory, two devices (one endless)
// and a socket. Plus an empty regular file, which every loader must refuse
// as a file of its format.
struct NonRegularFile {
    std::string what;
    std::string path;
};

inline std::vector<NonRegularFile> MakeNonRegularFiles(const std::string& folder,
                                                       const std::string& extension) {
    std::vector<NonRegularFile> files = {
        {"named pipe", folder + "/pipe" + extension}, {"directory", folder + "/folder" + extension},
        {"/dev/null", folder + "/null" + extension},  {"/dev/zero", folder + "/zero" + extension},
        {"socket", folder + "/socket" + extension},   {"empty file", folder + "/empty" + extension},
    };
    EXPECT_EQ(mkfifo(files[0].path.c_str(), 0600), 0);
    EXPECT_EQ(mkdir(files[1].path.c_str(), 0700), 0);
    EXPECT_EQ(symlink("/dev/null", files[2].path.c_str()), 0);
    EXPECT_EQ(symlink("/dev/zero", files[3].path.c_str()), 0);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(files[4].path.size(), sizeof address.sun_path);
    files[4].path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(listener); // the socket's file stays
    if (FILE* empty = std::fopen(files[5].path.c_str(), "wb"))
        std::fclose(empty);
    return files;
}
