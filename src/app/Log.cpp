#include "app/Log.h"

namespace {

// "Www Mmm dd hh:mm:ss yyyy\n" in the local zone, the way asctime writes it;
// empty for a time the calendar functions cannot represent.
String LocalTimeLine(std::time_t time) {
    std::tm local{};
    char text[64];
    if (!localtime_r(&time, &local) || !asctime_r(&local, text))
        return String();
    return String(text);
}

} // namespace

Log::Log(const String& fileName, std::time_t startTime) {
    Open(fileName, startTime);
}

void Log::Open(const String& fileName, std::time_t startTime) {
    if (file.is_open())
        return;
    file.open(fileName.CStr(), std::ios::out | std::ios::trunc);
    file << '\n'
         << "******************************* App start *******************************" << '\n'
         << "\nStarted " << LocalTimeLine(startTime).CStr() << '\n'
         << std::endl;
}

void Log::Write(const char* line) {
    if (process.file.is_open() && line)
        process.file << line << std::endl;
}
