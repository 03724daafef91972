#pragma once

#include <QString>

// What CGZipFiles and CGUnzipFiles share: the one message text of the program, the event pump
// that keeps the window responsive while an archive is written or read, and the result
// numbers. The numbers are those of Info-ZIP's zip and unzip programs, which callers and users
// of the system have always seen; only their meaning is kept, the messages are our own.
namespace varnholt::codemodule {

// The message text of the most recent zip or unzip call, whichever ran last. Each call clears
// it when it starts; everything the archiver reports is appended, one line at a time.
void clearMessage();
void appendMessage(const QString& line);
QString lastMessage();

// Lets the user interface handle pending events, at most every few dozen milliseconds; does
// nothing in a program without a QCoreApplication.
void processPendingEvents();

// A failed archive operation for a message box: `what` failed, the meaning of the result and its
// number, then the archiver's own messages in parentheses: "<what>：<meaning>（錯誤代碼：<n>）",
// CR LF, CR LF, "（<messages>）".
QString zipFailureText(const QString& what, int result);
QString unzipFailureText(const QString& what, int result);

}  // namespace varnholt::codemodule

// Results of CGZipFiles::MakeZipFile (Info-ZIP zip's exit codes).
namespace varnholt::zipresult {
inline constexpr int kOk = 0;
inline constexpr int kBadArchive = 3;  // the archive to update is not a valid zip file
inline constexpr int kMemory = 4;
inline constexpr int kInternal = 5;      // libzip failed in an unexpected way
inline constexpr int kRead = 11;         // an input file or the old archive could not be read
inline constexpr int kNothingToDo = 12;  // no name matched a file
inline constexpr int kWrite = 14;        // writing the new archive failed (disk full, I/O)
inline constexpr int kCreate = 15;       // the archive cannot be created or put in place
inline constexpr int kParameters = 16;   // no archive name
inline constexpr int kOpen = 18;         // an input file could not be opened for reading
}  // namespace varnholt::zipresult

// Results of CGUnzipFiles::Unzip (Info-ZIP unzip's exit codes).
namespace varnholt::unzipresult {
inline constexpr int kOk = 0;
inline constexpr int kWarning = 1;       // some entries were skipped, the rest was done
inline constexpr int kEntryError = 2;    // an entry is damaged (bad CRC, bad data, too long)
inline constexpr int kSevere = 3;        // the archive is unreadable, or refused as too large
inline constexpr int kNotFound = 9;      // the archive does not exist or cannot be opened
inline constexpr int kParameters = 10;   // no extraction folder given
inline constexpr int kNoEntries = 11;    // the archive holds no entries
inline constexpr int kDisk = 50;         // a file or folder could not be written
inline constexpr int kUnsupported = 81;  // unsupported compression or encryption method
}  // namespace varnholt::unzipresult
