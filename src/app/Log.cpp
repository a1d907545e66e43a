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

Log* Log::newest = nullptr;

Log::Log(const String& fileName, std::time_t startTime)
    : file(fileName.CStr(), std::ios::out | std::ios::trunc), previous(newest) {
    newest = this;
    file << '\n'
         << "******************************* App start *******************************" << '\n'
         << "\nStarted " << LocalTimeLine(startTime).CStr() << '\n'
         << std::endl;
}

Log::~Log() {
    if (newest == this)
        newest = previous;
}

void Log::Write(const char* line) {
    if (newest && line)
        newest->file << line << std::endl;
}
